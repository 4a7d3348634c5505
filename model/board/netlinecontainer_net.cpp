// The constructors that take the parent net as a handle.

#include <vek/db/netlinecontainer.h>

#include <vek/db/net.h>

namespace vek {
namespace db {

namespace {
CID<unsigned, CNet> idOfNet(const CNet& net) { return net.GetID(); }
}  // namespace

CNetLineContainer::CNetLineContainer(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager)
    : CNetLineContainer(SParent{&parent, &idOfNet, nullptr}, notifyManager, idManager)
{
}

CNetLineContainer::CNetLineContainer(const CNet& parent, CNotifyManager& notifyManager, CIDManager& idManager,
                                     const tcl::CObject& list)
    : CNetLineContainer(parent, notifyManager, idManager)
{
    Load(idManager, list);
}

}  // namespace db
}  // namespace vek
