#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace pub {

// A read-only element of a parsed XML text. Elements share their document, so a child stays valid
// after its parent is dropped. A null element (a missing child, or a text with no element) reads as
// empty everywhere: no name, no attributes, no children, the empty text.
class XmlElement
{
public:
    XmlElement() = default;

    // The root element of a text, or a null element for an empty text or one that holds only text.
    // Nullopt when the text is not well-formed, or has more than one element, or text beside its
    // element, at the top. Whitespace-only text nodes are dropped.
    static std::optional<XmlElement> parse(const QString& text);

    bool isNull() const { return !m_node; }
    QString name() const;
    bool hasAttribute(const QString& name) const;
    // The empty text when missing.
    QString attribute(const QString& name) const;
    // The first child element of that name; null when there is none.
    XmlElement child(const QString& name) const;
    // The child elements in document order, only those of that name when one is given.
    std::vector<XmlElement> children(const QString& name = {}) const;
    // The element's first run of text.
    QString text() const;
    // The element as markup, without indentation; the empty text for a null element.
    QString toXmlString() const;

private:
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
        : m_document(std::move(document)), m_node(node)
    {
    }

    std::shared_ptr<const pugi::xml_document> m_document;
    pugi::xml_node m_node;
};

} // namespace pub
