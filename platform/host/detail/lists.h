#ifndef PLATFORM_HOST_DETAIL_LISTS_H
#define PLATFORM_HOST_DETAIL_LISTS_H

// Pieces shared by the list readers and writers of the host libraries.

#include <map>
#include <stdexcept>
#include <string>

#include <tcl/object.h>

namespace host {

// True and *value when the whole text is a decimal int: an optional "-", then digits.
bool parseInt(const std::string& text, int* value);

// "Bad format: <what> for <where>".
std::string badFormatText(const std::string& what, const std::string& where);
// The std::runtime_error of that text.
std::runtime_error badFormat(const std::string& what, const std::string& where);

// Calls f(key text, value text) for each {elementKey key value} element of the
// list; raises "Bad format: <elementKey> doesn't have <contents> for <listKey>"
// for an element that is not a list of three.
template <class F>
void forEachPair(const tcl::CObject& list, const char* listKey, const char* elementKey, const char* contents, F f)
{
    if (!list.IsList())
        throw badFormat(std::string(listKey) + " isn't a list", "DATABASE");
    for (tcl::ListFile::elements_iterator it(elementKey, list), end; it != end; ++it) {
        const tcl::CObject& pair = *it;
        if (!pair.IsList() || pair.size() != 3)
            throw badFormat(std::string(elementKey) + " doesn't have " + contents, listKey);
        f(pair[1].StringGet(), pair[2].StringGet());
    }
}

// {listKey {elementKey key value} ...} in key order; the empty value for no entry.
template <class K>
tcl::CObject pairsList(const char* listKey, const char* elementKey, const std::map<K, std::string>& entries)
{
    if (entries.empty())
        return tcl::CObject();
    tcl::CList list(listKey);
    for (const auto& entry : entries) {
        tcl::CList pair(elementKey);
        pair.push_back(entry.first);
        pair.push_back(entry.second);
        list.push_back(pair);
    }
    return list;
}

}  // namespace host

#endif
