#ifndef VEK_DB_BASEUNDO_H
#define VEK_DB_BASEUNDO_H

// Version-stamped undo as the host drives it: NewVersion starts a step of
// work, Undo goes back over steps.

namespace vek {
namespace db {

class IBaseUndo {
public:
    virtual ~IBaseUndo() = default;
    // Starts a new version; what changes from now on can be undone back to the current one.
    virtual void NewVersion() = 0;
    // Puts the data back as it was n versions ago and forgets those versions.
    virtual void Undo(unsigned int n) = 0;

protected:
    IBaseUndo() = default;
    IBaseUndo(const IBaseUndo&) = default;
    IBaseUndo& operator=(const IBaseUndo&) = default;
};

}  // namespace db
}  // namespace vek

#endif
