#ifndef VEK_MODEL_BOARD_DETAIL_PINBINDING_H
#define VEK_MODEL_BOARD_DETAIL_PINBINDING_H

// What a net does with the binding of its pins beyond the exported members:
// reach the component a pin is bound to, and file a pin with it.

#include <boost/shared_ptr.hpp>

#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/net.h>
#include <vek/db/pin.h>

namespace vek {
namespace db {
namespace detail {

// The component the pin is bound to, while it exists; empty otherwise.
boost::shared_ptr<CComp> boundComp(CPin const& pin);

// Files the pin with the component that comps holds under the identifier of
// the pin's component; nothing when the pin has none or comps does not hold it.
void fileWithComp(boost::shared_ptr<CPin> const& pin, CCompContainer& comps);

// Files the pin with the component as CComp::AddPin does.
void filePinWithComp(CComp& comp, boost::shared_ptr<CPin> const& pin);

// Binds the pin against comps and, when that succeeds, files it with the
// component found there (the one comps holds under that component's identifier).
bool bindAndFile(boost::shared_ptr<CPin> const& pin, CCompContainer& comps);

// Binds a pin of the net anew against the components the net binds against
// and files it with its component, as BindPins(false) does with each pin.
bool bindNetPin(CNet const& net, boost::shared_ptr<CPin> const& pin);

// Takes this very pin off the component it is bound to; a different pin that
// the component holds under the same identifier stays.
void takeOffComp(boost::shared_ptr<CPin> const& pin);

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
