#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value;

// An ordered string-keyed member list: the members of an object, or the associative part of an array.
class Members
{
public:
    qsizetype size() const;
    void reserve(qsizetype count);
    bool contains(const QString& key) const { return find(key) >= 0; }
    // Undefined when absent.
    const Value& get(const QString& key) const;
    void set(const QString& key, Value value);
    bool remove(const QString& key);
    void clear();
    QStringList keys() const;
    const std::vector<std::pair<QString, Value>>& entries() const { return m_entries; }

private:
    // Records have a dozen short keys: a scan beats a hash there. Larger lists get an index.
    static constexpr qsizetype indexThreshold = 16;
    qsizetype find(const QString& key) const;
    void rebuildIndex();

    std::vector<std::pair<QString, Value>> m_entries;
    QHash<QString, qsizetype> m_index; // empty while the list is small
};

// An object: anonymous (empty class name) or typed. Typed objects keep their sealed member names
// so that they serialise back with the same traits.
struct ObjectData
{
    QString className;
    QStringList sealedNames;
    bool dynamic = true;
    Members members;
};

// An array: a dense part and an associative part.
struct ArrayData
{
    std::vector<Value> items;
    Members named;
};

// A dynamic value as the original runtime had them. Objects, arrays and bytes are shared handles:
// copying a Value copies the handle, so a record changed through one holder is changed for all.
class Value
{
public:
    enum class Type { Undefined, Null, Bool, Int, Double, String, Date, Array, Object, Bytes, Xml };
    // The runtime's two XML classes: XML, and the legacy XMLDocument, which files still carry.
    enum class XmlForm : quint8 { Xml, Document };

    Value() = default;
    Value(bool b) : m_type(Type::Bool), m_data(b) {}
    Value(int i) : m_type(Type::Int), m_data(qint32(i)) {}
    Value(double d) : m_type(Type::Double), m_data(d) {}
    Value(const QString& s) : m_type(Type::String), m_data(s) {}
    Value(const char* s) : m_type(Type::String), m_data(QString::fromUtf8(s)) {}
    // Any other pointer would quietly become a bool.
    template <typename T> Value(T*) = delete;
    Value(std::shared_ptr<ObjectData> o);
    Value(std::shared_ptr<ArrayData> a);
    Value(std::shared_ptr<QByteArray> b);

    static Value null();
    // A whole number: an int where it fits in 32 bits, else a double.
    static Value number(double d);
    static Value date(double msSinceEpoch);
    static Value xml(const QString& text, XmlForm form = XmlForm::Xml);
    static Value object(const QString& className = {});
    static Value array();
    static Value bytes(const QByteArray& data = {});

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Type::Undefined; }
    bool isNull() const { return m_type == Type::Null; }
    // Undefined or null.
    bool isNullish() const { return m_type == Type::Undefined || m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isInt() const { return m_type == Type::Int; }
    bool isNumber() const { return m_type == Type::Int || m_type == Type::Double; }
    bool isString() const { return m_type == Type::String; }
    bool isDate() const { return m_type == Type::Date; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }
    bool isBytes() const { return m_type == Type::Bytes; }
    bool isXml() const { return m_type == Type::Xml; }
    // Xml for any value that is no xml.
    XmlForm xmlForm() const { return m_xmlForm; }

    // The runtime's conversions.
    bool toBoolean() const;
    double toNumber() const;
    qint32 toInt32() const;
    quint32 toUint32() const;
    QString toString() const;

    // Raw payloads: the stored text of a string or xml value, the time of a date.
    const QString& stringValue() const;
    double dateValue() const;

    // Object members, or the associative part of an array. Reading a missing key, or any key of a
    // value that is neither, gives undefined; setting on such a value does nothing.
    const Value& get(const QString& key) const;
    Value operator[](const QString& key) const { return get(key); }
    void set(const QString& key, Value value);
    bool has(const QString& key) const;
    bool remove(const QString& key);
    QStringList keys() const;

    // The dense part of an array.
    qsizetype length() const;
    const Value& at(qsizetype index) const;
    void push(Value value);
    // Grows the array with undefined values as needed.
    void setAt(qsizetype index, Value value);

    // The shared handles; null for values of other types.
    std::shared_ptr<ObjectData> objectData() const;
    std::shared_ptr<ArrayData> arrayData() const;
    std::shared_ptr<QByteArray> bytesData() const;

    // Strict equality: primitives by value (an int equals the same double, NaN equals nothing),
    // objects, arrays and bytes by identity.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // Shortest round-trip text of a number, as the runtime prints it ("1", "0.1", "1e+21", "NaN").
    static QString numberToString(double d);
    // Text to number: trimmed decimal, "0x" hex, empty text is 0, NaN otherwise.
    static double stringToNumber(QStringView s);
    static qint32 toInt32(double d);

private:
    Value(Type type, double d) : m_type(type), m_data(d) {}
    Value(Type type, const QString& s) : m_type(type), m_data(s) {}

    Type m_type = Type::Undefined;
    XmlForm m_xmlForm = XmlForm::Xml;
    // Date shares the double, Xml the text.
    std::variant<std::monostate, bool, qint32, double, QString, std::shared_ptr<ObjectData>,
                 std::shared_ptr<ArrayData>, std::shared_ptr<QByteArray>>
        m_data;
};

inline qsizetype Members::size() const
{
    return static_cast<qsizetype>(m_entries.size());
}

} // namespace platform
