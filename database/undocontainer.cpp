#include <vek/db/undocontainer.h>

namespace vek {
namespace db {

// The store of single values; the entity stores are made where their types are known.
template class CUndoContainer<unsigned>;

}  // namespace db
}  // namespace vek
