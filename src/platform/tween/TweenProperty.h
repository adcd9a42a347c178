#pragma once

#include "platform/display/DisplayObject.h"

#include <QByteArray>
#include <QString>
#include <type_traits>
#include <typeinfo>

namespace platform {

// The getter and setter of a display property that tweens address by name.
struct DisplayTweenAccessors
{
    double (DisplayObject::*getter)() const;
    void (DisplayObject::*setter)(double);
};

// "x", "y", "alpha", "scaleX", "scaleY", "rotation", "width", "height"; any other name throws Error.
DisplayTweenAccessors displayTweenAccessors(const QString& name);

// A numeric property of a T, read and written through member functions of T or of a base.
// Its identity, by which a newer tween takes it over, is the setter's: "x" and
// {&DisplayObject::x, &DisplayObject::setX} are the same property.
template <class T> class TweenProperty
{
public:
    using Getter = double (T::*)() const;
    using Setter = void (T::*)(double);

    TweenProperty(const QString& name) : TweenProperty(displayTweenAccessors(name))
    {
        static_assert(std::is_base_of_v<DisplayObject, T>, "properties by name are display properties");
    }
    TweenProperty(const char* name) : TweenProperty(QString::fromUtf8(name)) {}

    template <class G, class S>
    TweenProperty(double (G::*getter)() const, void (S::*setter)(double))
        : m_identity(typeid(S).name()), m_getter(getter), m_setter(setter)
    {
        m_identity.append(reinterpret_cast<const char*>(&setter), sizeof setter);
    }

    const QByteArray& identity() const { return m_identity; }
    Getter getter() const { return m_getter; }
    Setter setter() const { return m_setter; }

private:
    explicit TweenProperty(const DisplayTweenAccessors& accessors)
        : TweenProperty(accessors.getter, accessors.setter)
    {
    }

    QByteArray m_identity;
    Getter m_getter;
    Setter m_setter;
};

} // namespace platform
