#pragma once

#include "Variant.h"

#include <QString>
#include <array>

// The descriptive fields of a company that the data service's record brings
// and the library keeps; the study only carries them. The fields are named
// as the library's columns. Empty in a new company.
struct CompanyDescription {
    QString Exchange;
    QString Industry;
    QString Reference;
    Variant PreferredStock;
    Variant CommonIssued;
    Variant Perc_inside_owner;
    Variant InstOwner;
    Variant TotalDebt;
    Variant Full_Dil_Shares;
    Variant Weekhigh52;
    Variant Weeklow52;
    Variant CurrentDiv;
};

// Every field under its column name, for the code that treats them alike.
struct CompanyDescriptionText {
    const char *column;
    QString CompanyDescription::*field;
};
struct CompanyDescriptionNumber {
    const char *column;
    Variant CompanyDescription::*field;
};

inline constexpr std::array<CompanyDescriptionText, 3> companyDescriptionTexts{{
    {"Exchange", &CompanyDescription::Exchange},
    {"Industry", &CompanyDescription::Industry},
    {"Reference", &CompanyDescription::Reference},
}};

inline constexpr std::array<CompanyDescriptionNumber, 9> companyDescriptionNumbers{{
    {"PreferredStock", &CompanyDescription::PreferredStock},
    {"CommonIssued", &CompanyDescription::CommonIssued},
    {"Perc_inside_owner", &CompanyDescription::Perc_inside_owner},
    {"InstOwner", &CompanyDescription::InstOwner},
    {"TotalDebt", &CompanyDescription::TotalDebt},
    {"Full_Dil_Shares", &CompanyDescription::Full_Dil_Shares},
    {"Weekhigh52", &CompanyDescription::Weekhigh52},
    {"Weeklow52", &CompanyDescription::Weeklow52},
    {"CurrentDiv", &CompanyDescription::CurrentDiv},
}};
