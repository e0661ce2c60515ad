#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

class clsCompany;

// A company from tests/fixtures/study/<name>/company.json, filled as a load
// fills it (figures, growth rates, price, then the judgments), with no
// worksheet listening yet.
std::unique_ptr<clsCompany> loadStudyFixture(const QString &folder);
// The same from a JSON object of that form.
std::unique_ptr<clsCompany> companyFromJson(const QJsonObject &fixture);
