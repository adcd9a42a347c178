/*
 * The byte that opens an AMF 3 value, used by Amf3Reader and Amf3Writer; the format fixes these
 * numbers, so they cannot be reassigned.
 */
#pragma once

#include <QtGlobal>

namespace platform {

// The type markers of an AMF 3 value.
enum class Amf3Marker : quint8 {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUint = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

} // namespace platform
