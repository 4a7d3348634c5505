#ifndef BSC_SYMBOLCONTAINER_H
#define BSC_SYMBOLCONTAINER_H

// The symbol side of a host database; a layout database holds no symbols.

namespace bsc {

class CSymbolContainer {
public:
    virtual ~CSymbolContainer();
};

}  // namespace bsc

#endif
