#pragma once

#include <QSqlDatabase>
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

    // How many rows each condition of the last split meets, counted up to
    // `kWide`: the ticker range (within the industry), and each name word.
    static constexpr int kWide = 2000;
    struct Extent {
        int ticker = 0;
        std::array<int, 4> words{}; // 1 to 3
    };
    Extent measure(const QSqlDatabase &db, std::optional<qint64> industryId) const;
    // The same rows laid out for their extent, so that the first page comes
    // at once: the name words are joined from the rarest on, and a wide
    // result that is sorted is read in the order of the index that serves
    // the sort (the ticker range or the one name word then only filters),
    // instead of being sorted whole.
    Query build(std::optional<qint64> industryId, const QStringList &sortList, const Extent &extent) const;

  private:
    void addWordCondition(const QString &word);
    QStringList validSort(const QStringList &sortList) const;

    std::array<QString, 6> m_words; // indexes 1 to 4 are used
    int m_wordCount = 0;
    std::optional<QString> m_ticker; // none when a name is given
};
