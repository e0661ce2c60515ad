#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class clsCompany;

// A company from tests/fixtures/study/<name>/company.json, filled as a load
// fills it (figures, growth rates, price, then the judgments), with no
// worksheet listening yet.
std::unique_ptr<clsCompany> loadStudyFixture(const QString &folder);
// The same from a JSON object of that form.
std::unique_ptr<clsCompany> companyFromJson(const QJsonObject &fixture);

// The golden study cases: every folder of tests/fixtures/study, by name, so
// that a new case is a new folder.
std::vector<std::string> studyCaseNames();
QString studyCaseFolder(const std::string &name);
