/*
 * Applies each Key row's rule to the text that APIDeclares::readSetting returns for its section,
 * key and file. That read gives "Empty" for an absent value, so a stored value spelled "Empty"
 * also reads as absent.
 */
#include "SettingsKeys.h"

#include "APIDeclares.h"
#include "VbMath.h"

namespace SettingsKeys
{

namespace
{

const QString kEmpty = QStringLiteral("Empty");

} // namespace

QString text(const Key &key)
{
    return APIDeclares::readSetting(QLatin1String(key.section), QLatin1String(key.key), QLatin1String(key.file));
}

bool present(const Key &key)
{
    return text(key) != kEmpty;
}

QString textOr(const Key &key)
{
    const QString value = text(key);
    // A row without a word gives the empty text when the value is absent.
    return value != kEmpty ? value : QLatin1String(key.word ? key.word : "");
}

std::optional<double> number(const Key &key)
{
    const QString value = text(key);
    if (key.rule == Rule::LeadingNumber)
        return value == kEmpty ? key.fallback : Vb::leadingNumber(value);
    const auto n = Vb::parseNumber(value);
    // When there is no number, including the "Empty" of an absent key, the row's fallback is
    // returned, and the window places have none.
    return n ? n : key.fallback;
}

bool flag(const Key &key)
{
    const QString value = text(key);
    const QLatin1String word(key.word ? key.word : "");
    switch (key.rule) {
    case Rule::Is:
        return value == word;
    case Rule::IsAnyCase:
        return value.compare(word, Qt::CaseInsensitive) == 0;
    case Rule::IsNot:
        return value != word;
    // Rows of any other rule never count as true.
    default:
        return false;
    }
}

bool write(const Key &key, const QString &value)
{
    return APIDeclares::writeSetting(QLatin1String(key.section), QLatin1String(key.key), value,
                                     QLatin1String(key.file));
}

} // namespace SettingsKeys
