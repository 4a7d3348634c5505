/*
 * Works out the layer a pin sits on from its component's layer and its pin type's side, and gives
 * each component pin that no net holds an internal net of its own. The layer functions only read
 * the database, while the net generator adds to its net container.
 */
#include <vek/db/connectivity.h>

#include <set>
#include <string>
#include <utility>

#include <vek/db/comp.h>
#include <vek/db/compcontainer.h>
#include <vek/db/comptype.h>
#include <vek/db/layoutdatabase.h>
#include <vek/db/net.h>
#include <vek/db/netcontainer.h>
#include <vek/db/pin.h>

#include "model/board/detail/connectivity.h"

namespace vek {
namespace db {

int getPinLayer(boost::shared_ptr<const CPinType> pinType, int componentLayer, const CLayoutDatabase& database)
{
    if (!pinType)
        return componentLayer;
    const int outer = database.GetNumberOfLayers();
    const bool opposite = pinType->GetSide() == CPinType::OPPOSITE;
    // With 4 layers, an opposite pin of a component on layer 1 gives 4, and one of a component on
    // layer 4 gives 1.
    if (componentLayer == 1)
        return opposite ? outer : 1;
    if (componentLayer == outer)
        return opposite ? 1 : outer;
    // A component on neither outer layer gets 1, whatever the side of its pin type.
    return 1;
}

int getPinLayer(boost::shared_ptr<const CPin> pin, int componentLayer, const CLayoutDatabase& database)
{
    const auto type = pin ? detail::pinTypeOf(*pin) : boost::shared_ptr<const CPinType>();
    return type ? getPinLayer(type, componentLayer, database) : componentLayer;
}

void generateNetsForUnusedPins(CLayoutDatabase& database)
{
    CNetContainer& nets = database.GetNetsOrg();
    const CCompContainer& comps = database.GetCompsOrg();
    // Noted once, before any net is made: two pin types of one number each get a net.
    std::set<std::pair<std::string, std::string>> used;
    for (auto net = nets.NetBegin(); net != nets.NetEnd(); ++net)
        for (auto pin = (*net)->PinBegin(); pin != (*net)->PinEnd(); ++pin)
            used.emplace((*pin)->GetComponentName(), (*pin)->GetPinNumber());
    // The walk over the nets has ended here, so no net iterator is live while AddInternalNet adds
    // to that container.
    for (auto comp = comps.CompBegin(); comp != comps.CompEnd(); ++comp) {
        const std::string& refDes = (*comp)->GetRefDes();
        const auto type = (*comp)->GetCompType();
        if (!type)
            continue;
        for (auto pinType = type->PinTypeBegin(); pinType != type->PinTypeEnd(); ++pinType) {
            // Matched by designator and pin number, not pin name: if a net holds U1 pin 2 of pins
            // 1 to 3, only 1 and 3 get nets.
            if (used.count(std::make_pair(refDes, (*pinType)->GetPinNumber())))
                continue;
            const auto net = nets.AddInternalNet();
            if (!net)
                continue;
            net->AddPin(refDes, "", (*pinType)->GetPinName(), (*pinType)->GetPinNumber());
            net->BindPins(true);
        }
    }
}

}  // namespace db
}  // namespace vek
