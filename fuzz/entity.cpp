// The single-entity readers: the first byte picks the reader, the rest is the
// entity's list. A read either fails with a reason, or gives an entity whose
// saved form reads again, in a fresh database, to the same saved form; a read
// that succeeds keeps the promises of fuzz/records.h.

#include <cstdint>
#include <exception>
#include <string>

#include <vek/db/compcontainer.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/externalfile.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/netcontainer.h>
#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>
#include <vek/db/unravelcmdset.h>
#include <vek/db/unravelcmdsetcontainer.h>

#include "fuzz/check.h"
#include "fuzz/host.h"
#include "fuzz/records.h"

namespace {

using vekfuzz::fail;
using vekfuzz::shown;
using vekfuzz::SHost;

// What the entities refer to: two component types, a component of each and a net.
const char* const cContext =
    "{LAYOUT {COMPONENT_TYPES {COMPONENT_TYPE {ID 4} {NAME BGA} {ISFPGA 1} {PART_NUMBER XC-1} "
    "{REFERENCED_DATABASE_TIMESTAMP 0} {FIXED 0} {RULES_STRING {}} {PIN_TYPES {PIN_TYPE {ID 1} {PIN_NUMBER A1} "
    "{SIGNAL_NAME D0} {SIDE MOUNT} {PADSTACKTYPE PIN_SMD} {FIXED 0}} {PIN_TYPE {ID 2} {PIN_NUMBER A2} {SIDE MOUNT} "
    "{PADSTACKTYPE PIN_SMD} {FIXED 0}}} {SIGNALS {SIGNAL D0 PCB}}} {COMPONENT_TYPE {ID 9} {NAME HDR} {ISFPGA 0} "
    "{PART_NUMBER H-2} {REFERENCED_DATABASE_TIMESTAMP 0} {FIXED 0} {RULES_STRING {}} {PIN_TYPES {PIN_TYPE {ID 3} "
    "{PIN_NUMBER 1} {SIDE MOUNT} {PADSTACKTYPE PIN_THROUGH} {FIXED 0}}} {SIGNALS}}} "
    "{COMPONENTS {COMPONENT {ID 2} {COMPONENT_TYPE_ID 4} {POSITION 1000 -2000} {ANGLE 90} {LAYER LYR_2} {MIRROR 1} "
    "{FIXED 1} {HIDDEN 0} {PLACED 1} {REFDES U1} {PARTNUMBER XC-1}} {COMPONENT {ID 5} {COMPONENT_TYPE_ID 9} "
    "{POSITION 5000 0} {ANGLE 0} {LAYER LYR_1} {MIRROR 0} {FIXED 0} {HIDDEN 0} {PLACED 1} {REFDES J1} "
    "{PARTNUMBER H-2}}} {NETS {NET {ID 3} {NAME D0} {INTERNAL 0} {PINS {PIN {ID 1} {COMPONENT_NAME U1} "
    "{SIGNAL_NAME D0} {PIN_NUMBER A1}}}}}}";

// One reader: its record kind, and the saved form of what it reads.
struct SReader {
    const char* kind;
    std::string (*read)(SHost& host, const tcl::CObject& list);
};

template <class Entity>
std::string savedForm(const boost::shared_ptr<Entity>& entity)
{
    return entity->GetSaveRepresentation().StringGet();
}

using L = const tcl::CObject&;
const SReader cReaders[] = {
    {"COMPONENT_TYPE", [](SHost& h, L l) { return savedForm(h.db.GetCompTypesOrg().LoadCompType(l)); }},
    {"COMPONENT", [](SHost& h, L l) { return savedForm(h.db.GetCompsOrg().LoadComp(l, h.db.GetCompTypesOrg())); }},
    {"NET", [](SHost& h, L l) { return savedForm(h.db.GetNetsOrg().LoadNet(l)); }},
    {"UNRAVEL_CMD_SET", [](SHost& h, L l) { return savedForm(h.db.GetCmdSets().LoadCmdSet(l)); }},
    {"EXTERNAL_FILE", [](SHost& h, L l) { return savedForm(h.db.GetExternalFiles().LoadExternalFile(l)); }},
    {"FILE_NET_SET", [](SHost& h, L l) { return savedForm(h.db.GetFileNetSets().LoadFileNetSet(l)); }},
    {"PIN_TYPE_GROUP", [](SHost& h, L l) { return savedForm(h.db.GetPinTypeGroups().LoadPinTypeGroup(l)); }},
    {"SIGNAL_GROUP", [](SHost& h, L l) { return savedForm(h.db.GetSignalGroups().LoadSignalGroup(l)); }},
    {"SWAP_GROUP", [](SHost& h, L l) { return savedForm(h.db.GetSwapGroups().LoadSwapGroup(l)); }},
};

// A database holding the context; stored paths resolve against its file.
struct SContext : SHost {
    SContext()
    {
        std::string error;
        if (!Load(vekfuzz::designFile(), cContext, error))
            fail("the context does not load", error);
    }
};

}  // namespace

void vekfuzz::fuzzOne(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const SReader& reader = cReaders[data[0] % (sizeof cReaders / sizeof cReaders[0])];
    const tcl::CObject list(vekfuzz::bytes(data + 1, size - 1));
    std::string saved;
    {
        SContext context;
        try {
            saved = reader.read(context, list);
        } catch (const std::exception& e) {
            if (std::string(e.what()).empty())
                fail(std::string(reader.kind) + " failed without a reason", shown(list.StringGet()));
            return;
        }
    }
    vekfuzz::CRecordWalk().Walk(list, reader.kind);
    SContext fresh;
    std::string again;
    try {
        again = reader.read(fresh, tcl::CObject(saved));
    } catch (const std::exception& e) {
        fail(std::string(reader.kind) + " saved does not read", shown(saved) + ": " + e.what());
    }
    if (again != saved)
        fail(std::string(reader.kind) + " saved changes on a read and save", shown(saved) + "\nthen\n" + shown(again));
}
