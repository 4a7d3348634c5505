#ifndef TCL_NODE_H
#define TCL_NODE_H

// The node behind a list value, shared by the value's sources.

#include <tcl/object.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include <boost/make_shared.hpp>

#include "platform/tcl/list_syntax.h"

namespace tcl {
namespace detail {

// The elements of a text, found once and kept with it.
struct Parsed {
    ListError error = ListError::kOk;
    std::vector<Span> spans;
};

// A value: a text (own bytes, or a view into the bytes of base) or a list of
// elements. Never changed once shared; the parse cache is filled on first use.
struct Node {
    boost::shared_ptr<const Node> base;  // owner of the bytes of a view
    std::string own;
    const char* data = nullptr;
    std::size_t size = 0;
    std::uint8_t flags = 0;  // Span flags of the text
    bool isList = false;
    std::vector<CObject> elements;
    mutable std::atomic<Parsed*> parsed{nullptr};

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() { delete parsed.load(std::memory_order_relaxed); }

    bool IsWord() const { return (flags & Span::kWord) != 0; }

    const Parsed& Parse() const
    {
        if (Parsed* done = parsed.load(std::memory_order_acquire))
            return *done;
        auto fresh = std::make_unique<Parsed>();
        fresh->error = SplitList(data, size, fresh->spans);
        if (fresh->error != ListError::kOk)
            std::vector<Span>().swap(fresh->spans);
        Parsed* expected = nullptr;
        if (parsed.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel))
            return *fresh.release();
        return *expected;
    }

    static boost::shared_ptr<Node> NewText(std::string text)
    {
        auto node = boost::make_shared<Node>();
        node->own = std::move(text);
        node->data = node->own.data();
        node->size = node->own.size();
        return node;
    }

    static CObject Text(std::string text) { return CObject(NewText(std::move(text))); }

    // The element of self's text that span marks.
    static CObject Element(const boost::shared_ptr<const Node>& self, const Span& span)
    {
        if (!(span.flags & Span::kLiteral)) {
            std::string value;
            AppendCollapsed(value, self->data + span.begin, span.size);
            return Text(std::move(value));
        }
        auto node = boost::make_shared<Node>();
        node->base = self->base ? self->base : self;
        node->data = self->data + span.begin;
        node->size = span.size;
        node->flags = span.flags;
        return CObject(boost::shared_ptr<const Node>(std::move(node)));
    }

    static const Node* Of(const CObject& obj) { return obj.m_node.get(); }
    static const boost::shared_ptr<const Node>& Handle(const CObject& obj) { return obj.m_node; }

    // The node of obj as a list this handle alone holds, made first if needed.
    static Node& OwnList(CObject& obj)
    {
        const Node* node = obj.m_node.get();
        if (node && node->isList && obj.m_node.use_count() == 1)
            return const_cast<Node&>(*node);
        auto list = boost::make_shared<Node>();
        list->isList = true;
        if (node && node->isList) {
            list->elements = node->elements;
        } else if (node && node->size != 0) {
            const Parsed& parsed = node->Parse();
            if (parsed.error != ListError::kOk)
                throw std::runtime_error(ListErrorText(parsed.error));
            list->elements.reserve(parsed.spans.size() + 1);
            for (const Span& span : parsed.spans)
                list->elements.push_back(Element(obj.m_node, span));
        }
        obj.m_node = list;
        return *list;
    }

    static void Append(CObject& obj, CObject element)
    {
        OwnList(obj).elements.push_back(std::move(element));
    }

    // Writes list's elements with Tcl's quoting; a nested list is written in
    // place and quoted afterwards, so the whole tree is written in one pass.
    static void Write(const Node& list, std::string& out)
    {
        for (std::size_t i = 0; i < list.elements.size(); ++i) {
            const bool first = i == 0;
            if (!first)
                out += ' ';
            const Node* element = list.elements[i].m_node.get();
            if (!element) {
                out += "{}";
            } else if (!element->isList) {
                AppendElement(out, element->data, element->size, first);
            } else {
                const std::size_t mark = out.size();
                out += '{';
                Write(*element, out);
                const std::size_t begin = mark + 1;
                const Quoting quoting = ScanElement(out.data() + begin, out.size() - begin, first);
                if (quoting == Quoting::kBrace) {
                    out += '}';
                } else if (quoting == Quoting::kNone) {
                    out.erase(mark, 1);
                } else {
                    std::string text(out, begin);
                    out.resize(mark);
                    AppendQuoted(out, text.data(), text.size(), quoting, first);
                }
            }
        }
    }
};

}  // namespace detail
}  // namespace tcl

#endif
