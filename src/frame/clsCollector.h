#pragma once

#include "Variant.h"

#include <QHash>
#include <QString>
#include <any>
#include <concepts>
#include <memory>

// The property bag that callers hand to modal windows: values and objects
// under keys compared without regard to letter case. A missing key reads Null;
// keyIsMissing tells a stored Null from a key never written.
class clsCollector
{
  public:
    // Null when the key is missing or holds an object.
    Variant item(const QString &key) const;
    void setItem(const QString &key, const Variant &value);
    // True and False are stored as the numbers -1 and 0.
    // Only a real bool lands here; numbers and texts take the Variant overload.
    void setItem(const QString &key, std::same_as<bool> auto value) { setItem(key, Variant(value ? -1 : 0)); }
    // A stored number other than 0 (True); Null, missing and 0 are False.
    bool itemIsTrue(const QString &key) const { return item(key).toDouble() != 0.0; }

    // Objects are held by reference (shared), never copied. Read them back
    // with the type they were stored as; anything else reads nullptr.
    template <typename T> void setObject(const QString &key, std::shared_ptr<T> object)
    {
        m_entries.insert(key.toUpper(), Entry{Variant::null(), std::any(std::move(object))});
    }
    template <typename T> std::shared_ptr<T> object(const QString &key) const
    {
        const auto it = m_entries.constFind(key.toUpper());
        if (it == m_entries.constEnd())
            return nullptr;
        const auto *held = std::any_cast<std::shared_ptr<T>>(&it->object);
        return held ? *held : nullptr;
    }

    bool keyIsMissing(const QString &key) const { return !m_entries.contains(key.toUpper()); }

  private:
    struct Entry {
        Variant value;
        std::any object;
    };
    QHash<QString, Entry> m_entries;
};
