#ifndef VEK_FUZZ_RECORDS_H
#define VEK_FUZZ_RECORDS_H

// What a successful read promises about the text it read, checked on the
// text itself: every list the readers walk was a list, every identifier lies
// in the identifier range, and no stored path holds a NUL byte.

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <tcl/object.h>

#include "fuzz/check.h"

namespace vekfuzz {

// How a reader takes a field of a record (a list headed by its kind, the
// rest fields headed by keywords).
enum class EField {
    eRecords,      // a list of records of the kind given
    eSelf,         // the field is itself a record of the kind given
    eList,         // a list of values
    eIdentifiers,  // a list of identifiers
    eIdentifier,   // one identifier
    ePath,         // a stored file path
};
struct SField {
    const char* key;
    EField how;
    const char* kind;
    const char* onlyWith = nullptr;  // read only when the record holds this keyword too
};

// Record kind -> the fields its reader walks ("" is the top level of a database file).
inline const std::map<std::string, std::vector<SField>>& recordFields()
{
    using E = EField;
    static const std::map<std::string, std::vector<SField>> fields = {
        {"", {{"LAYOUT", E::eSelf, "LAYOUT"}, {"BOARD_OUTLINE", E::eList, ""},
              {"DB_PROPERTIES", E::eList, ""}, {"DB_RULES", E::eList, "", "LAYOUT"}}},
        {"LAYOUT", {{"COMPONENT_TYPES", E::eRecords, "COMPONENT_TYPE"}, {"COMPONENTS", E::eRecords, "COMPONENT"},
                    {"NETS", E::eRecords, "NET"}, {"UNRAVEL_CMD_SETS", E::eRecords, "UNRAVEL_CMD_SET"},
                    {"PIN_TYPE_GROUPS", E::eRecords, "PIN_TYPE_GROUP"},
                    {"SIGNAL_GROUPS", E::eRecords, "SIGNAL_GROUP"}, {"SWAP_GROUPS", E::eRecords, "SWAP_GROUP"},
                    {"EXTERNAL_FILES", E::eRecords, "EXTERNAL_FILE"},
                    {"FILE_NET_SETS", E::eRecords, "FILE_NET_SET"}, {"IGNORE_LENGTH_NETS", E::eList, ""}}},
        {"COMPONENT_TYPE", {{"ID", E::eIdentifier, ""}, {"PIN_TYPES", E::eRecords, "PIN_TYPE"},
                            {"SIGNALS", E::eList, ""}, {"OUTLINE_SHAPE", E::eList, ""}}},
        {"PIN_TYPE", {{"ID", E::eIdentifier, ""}, {"SHAPE", E::eList, ""}}},
        {"COMPONENT", {{"ID", E::eIdentifier, ""}, {"COMPONENT_TYPE_ID", E::eIdentifier, ""}}},
        {"NET", {{"ID", E::eIdentifier, ""}, {"PINS", E::eRecords, "PIN"}, {"TRACES", E::eRecords, "TRACE"},
                 {"VIAS", E::eRecords, "VIA"}, {"ROUTE_TARGETS", E::eRecords, "ROUTE_TARGET"},
                 {"NETLINES", E::eRecords, "NETLINE"}}},
        {"PIN", {{"ID", E::eIdentifier, ""}}},
        {"TRACE", {{"ID", E::eIdentifier, ""}, {"SEGMENTS", E::eRecords, "SEGMENT"}}},
        {"SEGMENT", {{"ID", E::eIdentifier, ""}}},
        {"VIA", {{"ID", E::eIdentifier, ""}}},
        {"ROUTE_TARGET", {{"ID", E::eIdentifier, ""}}},
        {"NETLINE", {{"ID", E::eIdentifier, ""}}},
        {"UNRAVEL_CMD_SET", {{"ID", E::eIdentifier, ""}, {"MOVE_COMMANDS", E::eRecords, "MOVE_COMMAND"},
                             {"PLACE_COMMANDS", E::eRecords, "PLACE_COMMAND"},
                             {"ROTATE_COMMANDS", E::eRecords, "ROTATE_COMMAND"},
                             {"MIRROR_COMMANDS", E::eRecords, "MIRROR_COMMAND"},
                             {"ASSIGN_COMMANDS", E::eRecords, "ASSIGN_COMMAND"},
                             {"SWAP_ASSIGNMENT_COMMANDS", E::eRecords, "SWAP_ASSIGNMENT_COMMAND"}}},
        {"MOVE_COMMAND", {{"ID", E::eIdentifier, ""}, {"COMPONENT_ID", E::eIdentifier, ""}}},
        {"PLACE_COMMAND", {{"ID", E::eIdentifier, ""}, {"COMPONENT_ID", E::eIdentifier, ""}}},
        {"ROTATE_COMMAND", {{"ID", E::eIdentifier, ""}, {"COMPONENT_ID", E::eIdentifier, ""}}},
        {"MIRROR_COMMAND", {{"ID", E::eIdentifier, ""}, {"COMPONENT_ID", E::eIdentifier, ""}}},
        {"ASSIGN_COMMAND", {{"ID", E::eIdentifier, ""}, {"COMPONENT_TYPE_ID", E::eIdentifier, ""}}},
        {"SWAP_ASSIGNMENT_COMMAND", {{"ID", E::eIdentifier, ""}, {"COMPONENT_TYPE_ID", E::eIdentifier, ""}}},
        {"PIN_TYPE_GROUP", {{"ID", E::eIdentifier, ""}, {"COMP_TYPE_ID", E::eIdentifier, ""},
                            {"PIN_TYPES", E::eIdentifiers, ""}}},
        {"SIGNAL_GROUP", {{"ID", E::eIdentifier, ""}, {"COMP_TYPE_ID", E::eIdentifier, ""}, {"SIGNALS", E::eList, ""}}},
        {"SWAP_GROUP", {{"ID", E::eIdentifier, ""}, {"COMP_TYPE_ID", E::eIdentifier, ""},
                        {"PIN_TYPE_GROUPS", E::eIdentifiers, ""}, {"PIN_TYPES", E::eIdentifiers, ""}}},
        {"EXTERNAL_FILE", {{"ID", E::eIdentifier, ""}, {"FILE_PATH", E::ePath, ""}, {"ATTRIBUTES", E::eList, ""}}},
        {"FILE_NET_SET", {{"ID", E::eIdentifier, ""}, {"FILE_PATH", E::ePath, ""}, {"NETS", E::eIdentifiers, ""}}},
    };
    return fields;
}

// The first word of an element as a keyword lookup sees it, also when the
// element is not a list; empty when it does not start with a plain word.
inline std::string headWord(const tcl::CObject& element)
{
    if (element.IsList())
        return element.size() > 0 ? element[0].StringGet() : std::string();
    const std::string text = element.StringGet();
    const std::string space = " \t\n\v\f\r";
    const std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string::npos)
        return std::string();
    const std::string word = text.substr(begin, text.find_first_of(space, begin) - begin);
    return word.find_first_of("{}\"\\[]$;") == std::string::npos ? word : std::string();
}

// An identifier text read as its leading decimal number: in range when it
// has none, or a number from 0 to 4294967295.
inline bool identifierInRange(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    return end == begin || (errno == 0 && value >= 0 && value <= 4294967295LL);
}

// A record of a successful read: what was read from one record, for checks
// that need the database (the path that a file record's identifier names).
struct SFileRecord {
    std::string kind;
    std::string id;
    std::string path;
};

class CRecordWalk {
public:
    // Walks record, read by the reader of kind; fails at the first broken promise.
    void Walk(const tcl::CObject& record, const std::string& kind, int depth = 0)
    {
        const auto fields = recordFields().find(kind);
        if (fields == recordFields().end() || depth > 8)
            return;
        // The top level has no head; records start with their kind.
        const unsigned first = kind.empty() ? 0 : 1;
        std::map<std::string, tcl::CObject> seen;  // the first element under each keyword
        for (unsigned i = first; i < record.size(); ++i) {
            const tcl::CObject element = record[i];
            const std::string key = headWord(element);
            if (!key.empty() && !seen.count(key))
                seen.emplace(key, element);
        }
        const std::string name = kind.empty() ? "the database file" : kind;
        for (const SField& field : fields->second) {
            auto found = seen.find(field.key);
            if (found == seen.end() || (field.onlyWith && !seen.count(field.onlyWith)))
                continue;
            const tcl::CObject& element = found->second;
            const bool single = field.how == EField::eIdentifier || field.how == EField::ePath;
            if (!element.IsList()) {
                // A keyword and one value are read as the first two words of any text.
                if (single)
                    continue;
                fail(name + " read although its " + field.key + " is not a list", shown(element.StringGet()));
            }
            const std::string value = element.size() > 1 ? element[1].StringGet() : std::string();
            if (field.how == EField::eIdentifier) {
                checkIdentifier(kind, field.key, value);
            } else if (field.how == EField::ePath) {
                if (value.find('\0') != std::string::npos)
                    fail(kind + " read with a NUL byte in FILE_PATH", shown(value));
                auto id = seen.find("ID");
                if (id != seen.end() && id->second.IsList() && id->second.size() > 1)
                    m_files.push_back({kind, id->second[1].StringGet(), value});
            } else if (field.how == EField::eSelf) {
                Walk(element, field.kind, depth + 1);
            } else if (field.how == EField::eRecords) {
                for (unsigned i = 1; i < element.size(); ++i) {
                    const tcl::CObject child = element[i];
                    if (headWord(child) == field.kind && child.IsList())
                        Walk(child, field.kind, depth + 1);
                }
            } else if (field.how == EField::eIdentifiers) {
                for (unsigned i = 1; i < element.size(); ++i)
                    checkIdentifier(kind, field.key, element[i].StringGet());
            }
        }
    }

    const std::vector<SFileRecord>& Files() const { return m_files; }

private:
    static void checkIdentifier(const std::string& kind, const std::string& key, const std::string& text)
    {
        if (!identifierInRange(text))
            fail(kind + " read with the identifier " + key + " out of range", shown(text));
    }

    std::vector<SFileRecord> m_files;
};

}  // namespace vekfuzz

#endif
