#ifndef VEK_MODEL_BASE_DETAIL_SAVELIST_H
#define VEK_MODEL_BASE_DETAIL_SAVELIST_H

// The save lists of entities: {KEYWORD value} pairs in a fixed order after the
// entity's keyword. The encodings are written once here, and an entity's list
// format is a table of fields:
//
//     static const auto cFormat = detail::listFormat("PIN_TYPE_GROUP", "PIN_TYPE_GROUP",
//         detail::ownId("ID", &SRecord::m_id),
//         detail::text("NAME", &SRecord::m_name),
//         detail::id("COMP_TYPE_ID", &SRecord::m_compType),
//         detail::idList("PIN_TYPES", &SRecord::m_pinTypes).Optional());
//     cFormat.Read(record, list, detail::CIdManagerMarks{ids});
//     tcl::CObject saved = cFormat.Write(record);
//
// Fields are read in table order; a failure leaves the fields read before it
// with their new values. Required fields missing make the list library raise.

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <cpp/convert.h>
#include <cpp/geometry.h>
#include <tcl/object.h>

#include <vek/db/id.h>
#include <vek/db/idmanager.h>

namespace vek {
namespace db {
namespace detail {

// ---- The encodings, one function each -------------------------------------

// "Bad format: KEY isn't a list for ENTITY"
std::string notAListText(std::string const& key, std::string const& entity);
// "Bad format: KEY doesn't have two elements for ENTITY"
std::string notTwoElementsText(std::string const& key, std::string const& entity);

// Raises the "isn't a list" error unless the sub-list reads as a list.
void requireList(tcl::CObject const& sub, std::string const& key, std::string const& entity);
// The point of a sub-list {KEY x y}; raises the "isn't a list" or the
// "doesn't have two elements" error.
cpp::CPoint readPoint(tcl::CObject const& sub, std::string const& key, std::string const& entity);
// {KEY x y}
tcl::CObject pointList(std::string const& key, cpp::CPoint const& point);

// "Bad format: KEY has an identifier out of range for HEAD"
std::string outOfRangeText(std::string const& key, std::string const& head);
// The list's first element: what its error texts name it by.
std::string headOf(tcl::CObject const& list);

// An identifier read under key from list: the leading number of the text as
// cpp::toInt finds it (0 without one), not cut to the int range, so that
// every identifier written reads back unchanged. A number below 0 or above
// 4294967295 raises the out-of-range error with the key and list's head.
unsigned readIdentifier(std::string const& text, std::string const& key, tcl::CObject const& list);
// A flag: true only when the number is exactly 1.
inline bool readFlag(std::string const& text) { return cpp::toInt(text) == 1; }

// ---- Marking identifiers read as used --------------------------------------

// Marks on the generators of the database's identifier manager.
struct CIdManagerMarks {
    CIDManager& ids;
    template <class X>
    void MarkUsed(CID<unsigned, X> const& id) const
    {
        ids.GetIdGenerator<X>().MarkIDAsUsed(id);
    }
};

// Marks on one generator of its own (an entity kind outside the manager, or a
// command set's scenario index).
template <class X>
struct CGeneratorMarks {
    CIDGenerator<CID<unsigned, X>>& generator;
    void MarkUsed(CID<unsigned, X> const& id) const { generator.MarkIDAsUsed(id); }
};

// ---- Codecs: how one kind of value is read and written ----------------------

// Values held in one element: text, number, flag, identifier.
// A codec with Text(v) also gives the text it writes, so that a pair of
// key and value can be made at once; cDecimal says that text is a decimal
// number, which needs no quoting.
struct STextCodec {
    using value_type = std::string;
    static constexpr bool cDecimal = false;
    static std::string FromText(std::string const& text) { return text; }
    static void Push(tcl::CObject& out, std::string const& v) { out.push_back(v); }
    static std::string const& Text(std::string const& v) { return v; }
};
struct SIntCodec {
    using value_type = int;
    static constexpr bool cDecimal = true;
    static int FromText(std::string const& text) { return cpp::toInt(text); }
    static void Push(tcl::CObject& out, int v) { out.push_back(v); }
    static std::string Text(int v) { return std::to_string(v); }
};
struct SFlagCodec {
    using value_type = bool;
    static constexpr bool cDecimal = true;
    static bool FromText(std::string const& text) { return readFlag(text); }
    static void Push(tcl::CObject& out, bool v) { out.push_back(v); }
    static std::string Text(bool v) { return v ? "1" : "0"; }
};
// Read by decode below, which names the key and the list when it refuses.
template <class X>
struct SIdCodec {
    using value_type = CID<unsigned, X>;
    static constexpr bool cDecimal = true;
    static void Push(tcl::CObject& out, value_type const& v) { out.push_back(static_cast<unsigned>(v)); }
    static std::string Text(value_type const& v) { return std::to_string(static_cast<unsigned>(v)); }
};

// The value of a text read under key from list. An identifier out of range
// is refused, naming the key and the list.
template <class Codec>
typename Codec::value_type decode(Codec, std::string const& text, std::string const&, tcl::CObject const&)
{
    return Codec::FromText(text);
}
template <class X>
CID<unsigned, X> decode(SIdCodec<X>, std::string const& text, std::string const& key, tcl::CObject const& list)
{
    return CID<unsigned, X>(readIdentifier(text, key, list));
}
template <class Codec, class V, class = void>
struct SHasText : std::false_type {};
template <class Codec, class V>
struct SHasText<Codec, V, std::void_t<decltype(Codec::Text(std::declval<V const&>()))>> : std::true_type {};

enum class EPresence { eRequired, eOptional };

// A field whose value is the one element after the keyword.
template <class Codec>
struct SScalarField {
    template <class M, class Marks>
    static bool Read(M& value, tcl::CObject const& list, std::string const& key, EPresence presence,
                     std::string const&, Marks const&)
    {
        // A text is its value: read in place, without a copy.
        constexpr bool cInPlace = std::is_same<Codec, STextCodec>::value && std::is_same<M, std::string>::value;
        std::string text;
        std::string& into = ReadInto<cInPlace>(value, text);
        if (presence == EPresence::eRequired)
            into = tcl::ListFile::RequireString(key, list);
        else if (!tcl::ListFile::OptionalString(&into, key, list))
            return false;
        if constexpr (!cInPlace)
            value = decode(Codec(), text, key, list);
        return true;
    }
    template <bool InPlace, class M>
    static std::string& ReadInto(M& value, std::string& text)
    {
        if constexpr (InPlace)
            return value;
        else
            return text;
    }
    template <class M>
    static void Write(tcl::CObject& out, std::string const& key, M const& value)
    {
        if constexpr (SHasText<Codec, M>::value) {
            auto const& text = Codec::Text(value);
            out.push_back(tcl::detail::Node::Words({{key.data(), key.size()}, {text.data(), text.size()}},
                                                   Codec::cDecimal ? 1 : 2));
        } else {
            tcl::CObject pair = tcl::CList(key);
            Codec::Push(pair, value);
            out.push_back(pair);
        }
    }
};

// The entity's own identifier: a scalar identifier, marked as used once read.
template <class X>
struct SOwnIdField : SScalarField<SIdCodec<X>> {
    template <class Marks>
    static bool Read(CID<unsigned, X>& value, tcl::CObject const& list, std::string const& key,
                     EPresence presence, std::string const& entity, Marks const& marks)
    {
        if (!SScalarField<SIdCodec<X>>::Read(value, list, key, presence, entity, marks))
            return false;
        marks.MarkUsed(value);
        return true;
    }
};

// Reads the sub-list headed by key: required ones through Require, optional
// ones through Optional; false when an optional one is absent.
bool fetchSubList(tcl::CObject& sub, tcl::CObject const& list, std::string const& key, EPresence presence);

// The sub-list of list headed by key, for a reader that walks its elements:
// false when absent; raises "Bad format: KEY isn't a list for HEAD" (HEAD the
// first element of list) when it cannot be read as a list, which a walk
// would take for one without elements.
bool optionalList(tcl::CObject& sub, tcl::CObject const& list, std::string const& key);

// Raises "Bad format: KEY isn't a list for HEAD", HEAD the first element of
// list, unless sub reads as a list; the head is read for the error only.
inline void requireListIn(tcl::CObject const& sub, std::string const& key, tcl::CObject const& list)
{
    if (!sub.IsList())
        throw std::runtime_error(notAListText(key, headOf(list)));
}

// Calls f(element) for each element of sub headed by key, in list order. An
// element that cannot be read as a list raises the error of requireListIn
// (HEAD the first element of sub): every field of it would read as absent or
// empty.
template <class F>
void forEachElement(tcl::CObject const& sub, std::string const& key, F&& f)
{
    for (tcl::ListFile::elements_iterator it(key, sub), end; it != end; ++it) {
        requireListIn(*it, key, sub);
        f(*it);
    }
}

// {KEY x y}.
struct SPointField {
    template <class Marks>
    static bool Read(cpp::CPoint& value, tcl::CObject const& list, std::string const& key, EPresence presence,
                     std::string const& entity, Marks const&)
    {
        tcl::CObject sub;
        if (!fetchSubList(sub, list, key, presence))
            return false;
        value = readPoint(sub, key, entity);
        return true;
    }
    static void Write(tcl::CObject& out, std::string const& key, cpp::CPoint const& value)
    {
        out.push_back(pointList(key, value));
    }
};

// {KEY a b ...}: the values after the keyword, possibly none, appended to the
// container member in list order (a set collapses repeats).
template <class Codec>
struct SListField {
    template <class M, class Marks>
    static bool Read(M& value, tcl::CObject const& list, std::string const& key, EPresence presence,
                     std::string const& entity, Marks const&)
    {
        tcl::CObject sub;
        if (!fetchSubList(sub, list, key, presence))
            return false;
        requireList(sub, key, entity);
        std::size_t const n = sub.size();
        for (std::size_t i = 1; i < n; ++i)
            value.insert(value.end(), decode(Codec(), sub[static_cast<unsigned>(i)].StringGet(), key, list));
        return true;
    }
    template <class M>
    static void Write(tcl::CObject& out, std::string const& key, M const& value)
    {
        tcl::CObject sub;
        tcl::detail::Node::Reserve(sub, 1 + value.size());
        sub.push_back(key);
        for (auto const& v : value)
            Codec::Push(sub, v);
        out.push_back(sub);
    }
};

// ---- Fields and formats ----------------------------------------------------

struct SAlways {
    template <class M>
    bool operator()(M const&) const { return true; }
};
struct SUnlessEmpty {
    template <class M>
    bool operator()(M const& v) const { return !v.empty(); }
};

// One row of a list format: keyword, record member, encoding, presence and
// when it is written.
template <class R, class M, class Kind, class When = SAlways>
class CField {
public:
    CField(std::string key, M R::*member, EPresence presence = EPresence::eRequired, When when = When())
        : m_key(std::move(key)), m_member(member), m_presence(presence), m_when(when)
    {
    }
    // Absent: the member keeps its value.
    CField Optional() const { return CField(m_key, m_member, EPresence::eOptional, m_when); }
    // Written only when the predicate holds for the value.
    template <class P>
    CField<R, M, Kind, P> WrittenWhen(P when) const { return CField<R, M, Kind, P>(m_key, m_member, m_presence, when); }
    CField<R, M, Kind, SUnlessEmpty> WrittenUnlessEmpty() const { return WrittenWhen(SUnlessEmpty()); }

    template <class Rec, class Marks>
    void Read(Rec& rec, tcl::CObject const& list, std::string const& entity, Marks const& marks) const
    {
        R& base = rec;
        Kind::Read(base.*m_member, list, m_key, m_presence, entity, marks);
    }
    template <class Rec>
    void Write(Rec const& rec, tcl::CObject& out) const
    {
        R const& base = rec;
        if (m_when(base.*m_member))
            Kind::Write(out, m_key, base.*m_member);
    }

private:
    std::string m_key;
    M R::*m_member;
    EPresence m_presence;
    When m_when;
};

// A row with its own reader and writer: read(rec, list, entity, marks) and
// write(rec, out), for nested records and other encodings.
template <class ReadFn, class WriteFn>
class CCustomField {
public:
    CCustomField(ReadFn read, WriteFn write) : m_read(read), m_write(write) {}
    template <class Rec, class Marks>
    void Read(Rec& rec, tcl::CObject const& list, std::string const& entity, Marks const& marks) const
    {
        m_read(rec, list, entity, marks);
    }
    template <class Rec>
    void Write(Rec const& rec, tcl::CObject& out) const
    {
        m_write(rec, out);
    }

private:
    ReadFn m_read;
    WriteFn m_write;
};

template <class R, class X>
CField<R, CID<unsigned, X>, SOwnIdField<X>> ownId(char const* key, CID<unsigned, X> R::*member)
{
    return {key, member};
}
template <class R, class X>
CField<R, CID<unsigned, X>, SScalarField<SIdCodec<X>>> id(char const* key, CID<unsigned, X> R::*member)
{
    return {key, member};
}
template <class R>
CField<R, std::string, SScalarField<STextCodec>> text(char const* key, std::string R::*member)
{
    return {key, member};
}
template <class R>
CField<R, int, SScalarField<SIntCodec>> integer(char const* key, int R::*member)
{
    return {key, member};
}
template <class R>
CField<R, bool, SScalarField<SFlagCodec>> flag(char const* key, bool R::*member)
{
    return {key, member};
}
template <class R>
CField<R, cpp::CPoint, SPointField> point(char const* key, cpp::CPoint R::*member)
{
    return {key, member};
}
// A list of identifiers of X, of texts or of numbers, into any container
// with insert(end, value) (std::set, std::vector, ...).
template <class R, class C>
CField<R, C, SListField<SIdCodec<typename C::value_type::tag_type>>> idList(char const* key, C R::*member)
{
    return {key, member};
}
template <class R, class C>
CField<R, C, SListField<STextCodec>> textList(char const* key, C R::*member)
{
    return {key, member};
}
template <class R, class C>
CField<R, C, SListField<SIntCodec>> intList(char const* key, C R::*member)
{
    return {key, member};
}
template <class ReadFn, class WriteFn>
CCustomField<ReadFn, WriteFn> custom(ReadFn read, WriteFn write)
{
    return {read, write};
}

// The list of one entity: its keyword, the name its error texts give it, and
// its fields in order.
template <class... Fields>
class CListFormat {
public:
    CListFormat(char const* keyword, char const* entityName, Fields... fields)
        : m_keyword(keyword), m_entity(entityName), m_fields(std::move(fields)...)
    {
    }

    // Reads every field in order from the entity's list.
    template <class Rec, class Marks>
    void Read(Rec& rec, tcl::CObject const& list, Marks const& marks) const
    {
        std::apply([&](auto const&... f) { (f.Read(rec, list, m_entity, marks), ...); }, m_fields);
    }
    // The keyword, then every field in order.
    template <class Rec>
    tcl::CObject Write(Rec const& rec) const
    {
        tcl::CObject out;
        tcl::detail::Node::Reserve(out, 1 + sizeof...(Fields));
        out.push_back(m_keyword);
        std::apply([&](auto const&... f) { (f.Write(rec, out), ...); }, m_fields);
        return out;
    }
    std::string const& Keyword() const { return m_keyword; }

private:
    std::string m_keyword;
    std::string m_entity;
    std::tuple<Fields...> m_fields;
};

template <class... Fields>
CListFormat<Fields...> listFormat(char const* keyword, char const* entityName, Fields... fields)
{
    return CListFormat<Fields...>(keyword, entityName, std::move(fields)...);
}

}  // namespace detail
}  // namespace db
}  // namespace vek

#endif
