#ifndef DATABASE_UNDOKINDS_H
#define DATABASE_UNDOKINDS_H

// What undo needs of each entity container, one row per kind: the walk in
// identifier order, the lookup, how an entity reloads from a saved form, the
// removal, the re-creation from a saved form, and the registration on the
// container's before-delete and add notifiers. A row is bound to one
// container (and, for kinds that reload against another container of the
// same copy, to that one too).

#include <boost/shared_ptr.hpp>

#include <tcl/object.h>

#include <vek/db/compcontainer.h>
#include <vek/db/comptypecontainer.h>
#include <vek/db/externalfilecontainer.h>
#include <vek/db/filenetset.h>
#include <vek/db/id.h>
#include <vek/db/idmanager.h>
#include <vek/db/mapvalueiterator.h>
#include <vek/db/netcontainer.h>
#include <vek/db/notify.h>
#include <vek/db/pintypegroup.h>
#include <vek/db/signalgroup.h>
#include <vek/db/swapgroup.h>
#include <vek/db/unravelcmdsetcontainer.h>

#include "database/detail/filerecordundo.h"

namespace vek {
namespace db {
namespace detail {

template <class Container>
struct SUndoKind;

// What every row has: the walk, the lookup, the removal and the two
// container notifiers, through the kind's members by name.
template <class C, class X, CEntityIterator<X> (C::*First)(), CEntityIterator<X> (C::*Last)(),
          CEntityIterator<X> (C::*Find)(const CID<unsigned, X>&), void (C::*Erase)(const CID<unsigned, X>&),
          void (C::*OnBeforeDelete)(CObserver<X>*), void (C::*OnAdd)(CObserver<X>*)>
struct SUndoWalk {
    using entity_type = X;
    using id_type = CID<unsigned, X>;

    explicit SUndoWalk(C& container) : c(container) {}

    CEntityIterator<X> begin() const { return (c.*First)(); }
    CEntityIterator<X> end() const { return (c.*Last)(); }
    bool Holds(const id_type& id) const { return (c.*Find)(id) != end(); }
    boost::shared_ptr<X> Held(const id_type& id) const
    {
        const CEntityIterator<X> it = (c.*Find)(id);
        return it == end() ? boost::shared_ptr<X>() : *it;
    }
    void Remove(const id_type& id) const { (c.*Erase)(id); }
    void RegisterBeforeDeleteObserver(CObserver<X>* o) const { (c.*OnBeforeDelete)(o); }
    void RegisterAddObserver(CObserver<X>* o) const { (c.*OnAdd)(o); }

    C& c;
};

// A row whose entities reload with their own Load(ids, form) and whose
// container re-creates one from its form alone.
template <class C, class X, CEntityIterator<X> (C::*First)(), CEntityIterator<X> (C::*Last)(),
          CEntityIterator<X> (C::*Find)(const CID<unsigned, X>&), void (C::*Erase)(const CID<unsigned, X>&),
          boost::shared_ptr<X> (C::*LoadOne)(const tcl::CObject&), void (C::*OnBeforeDelete)(CObserver<X>*),
          void (C::*OnAdd)(CObserver<X>*)>
struct SUndoRow : SUndoWalk<C, X, First, Last, Find, Erase, OnBeforeDelete, OnAdd> {
    using SUndoWalk<C, X, First, Last, Find, Erase, OnBeforeDelete, OnAdd>::SUndoWalk;

    void Reload(X& x, CIDManager& ids, const tcl::CObject& form) const { x.Load(ids, form); }
    boost::shared_ptr<X> Create(const tcl::CObject& form) const { return (this->c.*LoadOne)(form); }
};

// A row of a file record, which reloads and comes back from undo's own form.
template <class C, class X, CEntityIterator<X> (C::*First)(), CEntityIterator<X> (C::*Last)(),
          CEntityIterator<X> (C::*Find)(const CID<unsigned, X>&), void (C::*Erase)(const CID<unsigned, X>&),
          void (C::*OnBeforeDelete)(CObserver<X>*), void (C::*OnAdd)(CObserver<X>*)>
struct SUndoFileRow : SUndoWalk<C, X, First, Last, Find, Erase, OnBeforeDelete, OnAdd> {
    using SUndoWalk<C, X, First, Last, Find, Erase, OnBeforeDelete, OnAdd>::SUndoWalk;

    void Reload(X& x, CIDManager& ids, const tcl::CObject& form) const { SFileRecordUndo<X>::Reload(x, ids, form); }
    boost::shared_ptr<X> Create(const tcl::CObject& form) const { return loadUndoForm(this->c, form); }
};

template <>
struct SUndoKind<CCompTypeContainer>
    : SUndoRow<CCompTypeContainer, CCompType, &CCompTypeContainer::CompTypeBegin, &CCompTypeContainer::CompTypeEnd,
               &CCompTypeContainer::GetCompType, &CCompTypeContainer::RemoveCompType,
               &CCompTypeContainer::LoadCompType, &CCompTypeContainer::RegisterBeforeDeleteCompType,
               &CCompTypeContainer::RegisterAddCompType> {
    using SUndoRow::SUndoRow;
};

// Components reload and are re-created against the component types of the same copy.
template <>
struct SUndoKind<CCompContainer>
    : SUndoWalk<CCompContainer, CComp, &CCompContainer::CompBegin, &CCompContainer::CompEnd,
                &CCompContainer::GetComp, &CCompContainer::RemoveComp, &CCompContainer::RegisterBeforeDeleteComp,
                &CCompContainer::RegisterAddComp> {
    SUndoKind(CCompContainer& comps, const CCompTypeContainer& compTypes) : SUndoWalk(comps), types(compTypes) {}

    void Reload(CComp& x, CIDManager& ids, const tcl::CObject& form) const { x.Load(ids, types, form); }
    boost::shared_ptr<CComp> Create(const tcl::CObject& form) const { return c.LoadComp(form, types); }

    const CCompTypeContainer& types;
};

// Nets reload against the components of the same copy; the container, built
// on those components, re-creates them.
template <>
struct SUndoKind<CNetContainer>
    : SUndoWalk<CNetContainer, CNet, &CNetContainer::NetBegin, &CNetContainer::NetEnd, &CNetContainer::GetNet,
                &CNetContainer::RemoveNet, &CNetContainer::RegisterBeforeDeleteNet, &CNetContainer::RegisterAddNet> {
    SUndoKind(CNetContainer& nets, CCompContainer& components) : SUndoWalk(nets), comps(components) {}

    void Reload(CNet& x, CIDManager& ids, const tcl::CObject& form) const { x.Load(ids, comps, form); }
    boost::shared_ptr<CNet> Create(const tcl::CObject& form) const { return c.LoadNet(form); }

    CCompContainer& comps;
};

template <>
struct SUndoKind<CUnravelCmdSetContainer>
    : SUndoRow<CUnravelCmdSetContainer, CUnravelCmdSet, &CUnravelCmdSetContainer::CmdSetBegin,
               &CUnravelCmdSetContainer::CmdSetEnd, &CUnravelCmdSetContainer::GetCmdSet,
               &CUnravelCmdSetContainer::RemoveCmdSet, &CUnravelCmdSetContainer::LoadCmdSet,
               &CUnravelCmdSetContainer::RegisterBeforeDeleteCmdSet, &CUnravelCmdSetContainer::RegisterAddCmdSet> {
    using SUndoRow::SUndoRow;
};

template <>
struct SUndoKind<CPinTypeGroupContainer>
    : SUndoRow<CPinTypeGroupContainer, CPinTypeGroup, &CPinTypeGroupContainer::PinTypeGroupBegin,
               &CPinTypeGroupContainer::PinTypeGroupEnd, &CPinTypeGroupContainer::GetPinTypeGroup,
               &CPinTypeGroupContainer::RemovePinTypeGroup, &CPinTypeGroupContainer::LoadPinTypeGroup,
               &CPinTypeGroupContainer::RegisterBeforeDeletePinTypeGroup,
               &CPinTypeGroupContainer::RegisterAddPinTypeGroup> {
    using SUndoRow::SUndoRow;
};

template <>
struct SUndoKind<CSignalGroupContainer>
    : SUndoRow<CSignalGroupContainer, CSignalGroup, &CSignalGroupContainer::SignalGroupBegin,
               &CSignalGroupContainer::SignalGroupEnd, &CSignalGroupContainer::GetSignalGroup,
               &CSignalGroupContainer::RemoveSignalGroup, &CSignalGroupContainer::LoadSignalGroup,
               &CSignalGroupContainer::RegisterBeforeDeleteSignalGroup,
               &CSignalGroupContainer::RegisterAddSignalGroup> {
    using SUndoRow::SUndoRow;
};

template <>
struct SUndoKind<CSwapGroupContainer>
    : SUndoRow<CSwapGroupContainer, CSwapGroup, &CSwapGroupContainer::SwapGroupBegin,
               &CSwapGroupContainer::SwapGroupEnd, &CSwapGroupContainer::GetSwapGroup,
               &CSwapGroupContainer::RemoveSwapGroup, &CSwapGroupContainer::LoadSwapGroup,
               &CSwapGroupContainer::RegisterBeforeDeleteSwapGroup, &CSwapGroupContainer::RegisterAddSwapGroup> {
    using SUndoRow::SUndoRow;
};

template <>
struct SUndoKind<CExternalFileContainer>
    : SUndoFileRow<CExternalFileContainer, CExternalFile, &CExternalFileContainer::ExternalFileBegin,
                   &CExternalFileContainer::ExternalFileEnd, &CExternalFileContainer::GetExternalFile,
                   &CExternalFileContainer::RemoveExternalFile,
                   &CExternalFileContainer::RegisterBeforeDeleteExternalFile,
                   &CExternalFileContainer::RegisterAddExternalFile> {
    using SUndoFileRow::SUndoFileRow;
};

template <>
struct SUndoKind<CFileNetSetContainer>
    : SUndoFileRow<CFileNetSetContainer, CFileNetSet, &CFileNetSetContainer::FileNetSetBegin,
                   &CFileNetSetContainer::FileNetSetEnd, &CFileNetSetContainer::GetFileNetSet,
                   &CFileNetSetContainer::RemoveFileNetSet,
                   &CFileNetSetContainer::RegisterBeforeDeleteFileNetSet,
                   &CFileNetSetContainer::RegisterAddFileNetSet> {
    using SUndoFileRow::SUndoFileRow;
};

// The row of a container, bound to the containers its entities reload against.
template <class Container, class... With>
SUndoKind<Container> undoKind(Container& container, With&... with)
{
    return SUndoKind<Container>(container, with...);
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
