#pragma once

#include <QStringList>

// The installed font families as a user knows them, for every font list of the program: a
// family installed by several makers is listed once, without the maker's tag that Qt adds
// ("C059", not "C059 [UKWN]"), and the system's private families are left out.
QStringList fontFamilies();

// The same for a list of family names as Qt gives them, in their order.
QStringList fontFamilies(const QStringList &qtFamilies);
