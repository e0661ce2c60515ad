#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

// The company finder's search: one query from the ticker box, the name box,
// the industry filter and the sort list. A name searches by the beginnings of
// its first three words (the word rows of a company are joined on the company
// alone, so one word may meet two conditions); without a name the ticker box
// gives a range of tickers. Every typed value is bound, never spliced.
class FinderSearch
{
  public:
    struct Query {
        QString text;
        QVariantList values; // in the order of the text's placeholders
    };

    // The grid's data fields, the only columns a sort may name.
    static const QStringList &sortFields();
    static bool isSortField(const QString &field);

    // Takes the boxes' texts: the name's words, or the ticker range when the
    // name is empty.
    void splitSearchWords(const QString &ticker, const QString &name);
    // Word conditions written by the last split, 0 to 4; only the first three
    // are searched.
    int wordCount() const { return m_wordCount; }
    // The word of condition 1 to 4.
    QString word(int n) const { return m_words.at(static_cast<size_t>(n)); }

    // The query for the last split. Fields outside `sortFields` are left out
    // of the sort.
    Query build(std::optional<qint64> industryId, const QStringList &sortList) const;

  private:
    void addWordCondition(const QString &word);

    std::array<QString, 6> m_words; // indexes 1 to 4 are used
    int m_wordCount = 0;
    std::optional<QString> m_ticker; // none when a name is given
};
