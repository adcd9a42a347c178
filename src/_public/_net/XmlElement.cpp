/*
 * Parses text with pugixml and reads it through light node handles. parse() builds the document
 * and accepts at most one element at the top; that root and the elements reached through child()
 * or children() share the document, which owns the memory their nodes point into. Names and values
 * are converted between QString and UTF-8 at each call. Lookups on a null pugixml node give null
 * or empty results, so most readers do without a check.
 */
#include "_public/_net/XmlElement.h"

#include <QByteArray>
#include <sstream>

namespace pub {

std::optional<XmlElement> XmlElement::parse(const QString& text)
{
    auto document = std::make_shared<pugi::xml_document>();
    const QByteArray utf8 = text.toUtf8();
    // As a fragment, so that top-level text is kept and can be refused below. pugixml expands no
    // declared entities, so a reply cannot blow up into a huge document.
    const pugi::xml_parse_result result =
        document->load_buffer(utf8.constData(), size_t(utf8.size()),
                              pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result)
        return std::nullopt;

    pugi::xml_node root;
    bool hasText = false;
    for (pugi::xml_node node : document->children()) {
        switch (node.type()) {
        case pugi::node_element:
            // A second element at the top refuses the whole text: "<a/><b/>" gives nullopt, not
            // the first element.
            if (root)
                return std::nullopt;
            root = node;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            hasText = true;
            break;
        default:
            break;
        }
    }
    // Checked after the loop because text may stand before or after the element: "ok<a/>" gives
    // nullopt, while "ok" alone leaves root null and gives a null element.
    if (root && hasText)
        return std::nullopt;
    return XmlElement(std::move(document), root);
}

QString XmlElement::name() const
{
    return QString::fromUtf8(m_node.name());
}

bool XmlElement::hasAttribute(const QString& name) const
{
    return bool(m_node.attribute(name.toUtf8().constData()));
}

QString XmlElement::attribute(const QString& name) const
{
    return QString::fromUtf8(m_node.attribute(name.toUtf8().constData()).value());
}

XmlElement XmlElement::child(const QString& name) const
{
    return XmlElement(m_document, m_node.child(name.toUtf8().constData()));
}

std::vector<XmlElement> XmlElement::children(const QString& name) const
{
    const QByteArray wanted = name.toUtf8();
    std::vector<XmlElement> out;
    for (pugi::xml_node node : m_node.children()) {
        if (node.type() == pugi::node_element && (wanted.isEmpty() || wanted == node.name()))
            out.push_back(XmlElement(m_document, node));
    }
    return out;
}

QString XmlElement::text() const
{
    return QString::fromUtf8(m_node.text().get());
}

QString XmlElement::toXmlString() const
{
    if (!m_node)
        return {};
    std::ostringstream out;
    m_node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

} // namespace pub
