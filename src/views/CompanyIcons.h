#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <optional>

// The three small pictures that rate a saved company at a glance, the same in
// every list of companies: its quality, the relative value of its current
// price-earnings ratio and its current price against its buy price. The rules
// give picture file names; an instance holds the pictures, loaded once.
class CompanyIcons
{
  public:
    CompanyIcons();

    // By the rating letter: green above 6.6, yellow above 3.3, red otherwise.
    static QString quality(double qualityIndex);
    // Red arrow above 110, blue arrow below 90, green box between.
    static QString value(double relativeValue);
    // Red for a poorly rated company and for one without a stored price (no
    // price can stand below its buy price); otherwise green when the buy price
    // is at or above the price, red when below.
    static QString price(double qualityIndex, double buyPrice, std::optional<double> currentPrice);
    static bool ratedPoorly(double qualityIndex);

    QPixmap picture(const QString &name) const { return m_pictures.value(name); }

  private:
    QHash<QString, QPixmap> m_pictures;
};
