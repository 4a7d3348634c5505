#ifndef VEK_DB_CMDCONTAINER_H
#define VEK_DB_CMDCONTAINER_H

// The command containers: one per command kind in every command set, owning
// the set's commands of that kind by ID. A container is a handle; copies
// share the container. Additions are announced before the insert, removals
// before the erase; the single-command loads announce nothing.

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/notify.h>
#include <vek/db/scenariocmd.h>

namespace vek {
namespace db {

class CUnravelCmdSet;

namespace detail {

template <class Cmd>
struct SCmdContainerRecord;

// What every command container has, written once; the kind's own names are
// one-line members of the classes below.
template <class Cmd>
class CCmdContainerBase {
public:
    using command_type = Cmd;
    using pointer = boost::shared_ptr<Cmd>;
    using iterator = CEntityIterator<Cmd>;
    using const_iterator = CEntityConstIterator<Cmd>;
    using index_generator = typename Cmd::index_generator;

    // Empty. Keeps pointers to both managers and to the owning set's index
    // generator, all of which outlive it.
    CCmdContainerBase(CNotifyManager& nm, CIDManager& ids, index_generator& index);

    // Replaces the content from the owning set's list: announces each command
    // held to the before-delete observers (ID order) and empties the
    // container; then reads each command of the kind's plural-keyword list,
    // announced to the before-add observers before its insert. A command whose
    // ID is held already is dropped unannounced. A failure keeps what was read.
    void Load(tcl::CObject const& setList);
    // The empty value when empty; else the plural keyword, then every command
    // in ID order.
    tcl::CObject GetSaveRepresentation() const;

protected:
    friend class vek::db::CUnravelCmdSet;

    pointer LoadOne(tcl::CObject const& list);
    // Builds a new command from the values, announces it, inserts it.
    template <class... Values>
    pointer AddNew(Values const&... values)
    {
        return Insert(boost::make_shared<Cmd>(NotifyManager(), IdManager(), IndexGenerator(), values...));
    }
    void Remove(typename Cmd::id_type const& id);
    bool Empty() const;

    iterator Begin();
    iterator End();
    const_iterator Begin() const;
    const_iterator End() const;
    iterator Find(typename Cmd::id_type const& id);
    const_iterator Find(typename Cmd::id_type const& id) const;

    // Announce before the insert and before the erase.
    CNotifier<Cmd>& BeforeAdd() const;
    CNotifier<Cmd>& BeforeDelete() const;

private:
    CNotifyManager& NotifyManager() const;
    CIDManager& IdManager() const;
    index_generator& IndexGenerator() const;
    pointer Insert(pointer const& cmd);

    boost::shared_ptr<SCmdContainerRecord<Cmd>> m_record;
};

}  // namespace detail

// The move commands of a set.
class CMoveCmdContainer : public detail::CCmdContainerBase<CMoveCmd> {
public:
    using CCmdContainerBase::CCmdContainerBase;
    // Reads one command and inserts it, telling nobody; returns it, also when its ID was held.
    pointer LoadMoveCmd(tcl::CObject const& list) { return LoadOne(list); }
    // A new command with a fresh ID and the set's next index, announced before its insert.
    pointer AddMoveCmd(CID<unsigned, CComp> const& comp, cpp::CPoint const& position) { return AddNew(comp, position); }
    // Announces and erases the command when held; otherwise nothing.
    void RemoveMoveCmd(CID<unsigned, CMoveCmd> const& id) { Remove(id); }
    iterator MoveCmdBegin() { return Begin(); }
    iterator MoveCmdEnd() { return End(); }
    const_iterator MoveCmdBegin() const { return Begin(); }
    const_iterator MoveCmdEnd() const { return End(); }
    // The command with this ID, or MoveCmdEnd().
    iterator GetMoveCmd(CID<unsigned, CMoveCmd> const& id) { return Find(id); }
    const_iterator GetMoveCmd(CID<unsigned, CMoveCmd> const& id) const { return Find(id); }
    // Registering twice has no effect.
    void RegisterBeforeAddMoveCmd(CObserver<CMoveCmd>* o) { BeforeAdd().Register(o); }
    void UnRegisterBeforeAddMoveCmd(CObserver<CMoveCmd>* o) { BeforeAdd().UnRegister(o); }
    void RegisterBeforeDeleteMoveCmd(CObserver<CMoveCmd>* o) { BeforeDelete().Register(o); }
    void UnRegisterBeforeDeleteMoveCmd(CObserver<CMoveCmd>* o) { BeforeDelete().UnRegister(o); }
};

// The place commands of a set (members as for the move commands).
class CPlaceCmdContainer : public detail::CCmdContainerBase<CPlaceCmd> {
public:
    using CCmdContainerBase::CCmdContainerBase;
    pointer LoadPlaceCmd(tcl::CObject const& list) { return LoadOne(list); }
    pointer AddPlaceCmd(CID<unsigned, CComp> const& comp, bool const& place) { return AddNew(comp, place); }
    void RemovePlaceCmd(CID<unsigned, CPlaceCmd> const& id) { Remove(id); }
    iterator PlaceCmdBegin() { return Begin(); }
    iterator PlaceCmdEnd() { return End(); }
    const_iterator PlaceCmdBegin() const { return Begin(); }
    const_iterator PlaceCmdEnd() const { return End(); }
    iterator GetPlaceCmd(CID<unsigned, CPlaceCmd> const& id) { return Find(id); }
    const_iterator GetPlaceCmd(CID<unsigned, CPlaceCmd> const& id) const { return Find(id); }
    void RegisterBeforeAddPlaceCmd(CObserver<CPlaceCmd>* o) { BeforeAdd().Register(o); }
    void UnRegisterBeforeAddPlaceCmd(CObserver<CPlaceCmd>* o) { BeforeAdd().UnRegister(o); }
    void RegisterBeforeDeletePlaceCmd(CObserver<CPlaceCmd>* o) { BeforeDelete().Register(o); }
    void UnRegisterBeforeDeletePlaceCmd(CObserver<CPlaceCmd>* o) { BeforeDelete().UnRegister(o); }
};

// The rotate commands of a set (members as for the move commands).
class CRotateCmdContainer : public detail::CCmdContainerBase<CRotateCmd> {
public:
    using CCmdContainerBase::CCmdContainerBase;
    pointer LoadRotateCmd(tcl::CObject const& list) { return LoadOne(list); }
    pointer AddRotateCmd(CID<unsigned, CComp> const& comp, int angle) { return AddNew(comp, angle); }
    void RemoveRotateCmd(CID<unsigned, CRotateCmd> const& id) { Remove(id); }
    iterator RotateCmdBegin() { return Begin(); }
    iterator RotateCmdEnd() { return End(); }
    const_iterator RotateCmdBegin() const { return Begin(); }
    const_iterator RotateCmdEnd() const { return End(); }
    iterator GetRotateCmd(CID<unsigned, CRotateCmd> const& id) { return Find(id); }
    const_iterator GetRotateCmd(CID<unsigned, CRotateCmd> const& id) const { return Find(id); }
    void RegisterBeforeAddRotateCmd(CObserver<CRotateCmd>* o) { BeforeAdd().Register(o); }
    void UnRegisterBeforeAddRotateCmd(CObserver<CRotateCmd>* o) { BeforeAdd().UnRegister(o); }
    void RegisterBeforeDeleteRotateCmd(CObserver<CRotateCmd>* o) { BeforeDelete().Register(o); }
    void UnRegisterBeforeDeleteRotateCmd(CObserver<CRotateCmd>* o) { BeforeDelete().UnRegister(o); }
};

// The mirror commands of a set (members as for the move commands).
class CMirrorCmdContainer : public detail::CCmdContainerBase<CMirrorCmd> {
public:
    using CCmdContainerBase::CCmdContainerBase;
    pointer LoadMirrorCmd(tcl::CObject const& list) { return LoadOne(list); }
    pointer AddMirrorCmd(CID<unsigned, CComp> const& comp, bool mirror) { return AddNew(comp, mirror); }
    void RemoveMirrorCmd(CID<unsigned, CMirrorCmd> const& id) { Remove(id); }
    iterator MirrorCmdBegin() { return Begin(); }
    iterator MirrorCmdEnd() { return End(); }
    const_iterator MirrorCmdBegin() const { return Begin(); }
    const_iterator MirrorCmdEnd() const { return End(); }
    iterator GetMirrorCmd(CID<unsigned, CMirrorCmd> const& id) { return Find(id); }
    const_iterator GetMirrorCmd(CID<unsigned, CMirrorCmd> const& id) const { return Find(id); }
    void RegisterBeforeAddMirrorCmd(CObserver<CMirrorCmd>* o) { BeforeAdd().Register(o); }
    void UnRegisterBeforeAddMirrorCmd(CObserver<CMirrorCmd>* o) { BeforeAdd().UnRegister(o); }
    void RegisterBeforeDeleteMirrorCmd(CObserver<CMirrorCmd>* o) { BeforeDelete().Register(o); }
    void UnRegisterBeforeDeleteMirrorCmd(CObserver<CMirrorCmd>* o) { BeforeDelete().UnRegister(o); }
};

// The assign commands of a set (members as for the move commands); a new
// command takes the pin number, then the signal name.
class CAssignCmdContainer : public detail::CCmdContainerBase<CAssignCmd> {
public:
    using CCmdContainerBase::CCmdContainerBase;
    pointer LoadAssignCmd(tcl::CObject const& list) { return LoadOne(list); }
    pointer AddAssignCmd(CID<unsigned, CCompType> const& compType, std::string const& pinNumber,
                         std::string const& signalName)
    {
        return AddNew(compType, pinNumber, signalName);
    }
    void RemoveAssignCmd(CID<unsigned, CAssignCmd> const& id) { Remove(id); }
    iterator AssignCmdBegin() { return Begin(); }
    iterator AssignCmdEnd() { return End(); }
    const_iterator AssignCmdBegin() const { return Begin(); }
    const_iterator AssignCmdEnd() const { return End(); }
    iterator GetAssignCmd(CID<unsigned, CAssignCmd> const& id) { return Find(id); }
    const_iterator GetAssignCmd(CID<unsigned, CAssignCmd> const& id) const { return Find(id); }
    void RegisterBeforeAddAssignCmd(CObserver<CAssignCmd>* o) { BeforeAdd().Register(o); }
    void UnRegisterBeforeAddAssignCmd(CObserver<CAssignCmd>* o) { BeforeAdd().UnRegister(o); }
    void RegisterBeforeDeleteAssignCmd(CObserver<CAssignCmd>* o) { BeforeDelete().Register(o); }
    void UnRegisterBeforeDeleteAssignCmd(CObserver<CAssignCmd>* o) { BeforeDelete().UnRegister(o); }
};

// The swap-assignment commands of a set (members as for the move commands);
// a new command takes the first pin number, then the second.
class CSwapAssignmentCmdContainer : public detail::CCmdContainerBase<CSwapAssignmentCmd> {
public:
    using CCmdContainerBase::CCmdContainerBase;
    pointer LoadSwapAssignmentCmd(tcl::CObject const& list) { return LoadOne(list); }
    pointer AddSwapAssignmentCmd(CID<unsigned, CCompType> const& compType, std::string const& pinNumber1,
                                 std::string const& pinNumber2)
    {
        return AddNew(compType, pinNumber1, pinNumber2);
    }
    void RemoveSwapAssignmentCmd(CID<unsigned, CSwapAssignmentCmd> const& id) { Remove(id); }
    iterator SwapAssignmentCmdBegin() { return Begin(); }
    iterator SwapAssignmentCmdEnd() { return End(); }
    const_iterator SwapAssignmentCmdBegin() const { return Begin(); }
    const_iterator SwapAssignmentCmdEnd() const { return End(); }
    iterator GetSwapAssignmentCmd(CID<unsigned, CSwapAssignmentCmd> const& id) { return Find(id); }
    const_iterator GetSwapAssignmentCmd(CID<unsigned, CSwapAssignmentCmd> const& id) const { return Find(id); }
    void RegisterBeforeAddSwapAssignmentCmd(CObserver<CSwapAssignmentCmd>* o) { BeforeAdd().Register(o); }
    void UnRegisterBeforeAddSwapAssignmentCmd(CObserver<CSwapAssignmentCmd>* o) { BeforeAdd().UnRegister(o); }
    void RegisterBeforeDeleteSwapAssignmentCmd(CObserver<CSwapAssignmentCmd>* o) { BeforeDelete().Register(o); }
    void UnRegisterBeforeDeleteSwapAssignmentCmd(CObserver<CSwapAssignmentCmd>* o) { BeforeDelete().UnRegister(o); }
};

}  // namespace db
}  // namespace vek

#endif
