#pragma once

#include "engine/ephemeris/enums.h"

#include <QString>
#include <QWidget>

namespace velari::screens {

// What the sheet of one Ashtakavarga cell shows: a planet's bindus in a sign
// and the Sarvashtakavarga total of that sign.
struct SignStrengthContent {
    QString title; // "Jupiter · Cancer"
    QString bindus; // "5 / 8"
    QString strength; // "Moderate support"
    QString savLabel; // "SAV for Cancer"
    QString savValue; // "29 (chart total strength in this sign)"
    QString paragraph;
    QString savBand; // "SAV 29: Strong sign overall."
};
[[nodiscard]] SignStrengthContent signStrengthContent(
    engine::Planet planet, int signIndex, int bindus, int sav);

class SignStrengthSheet : public QWidget {
    Q_OBJECT
public:
    SignStrengthSheet(
        engine::Planet planet, int signIndex, int bindus, int sav, QWidget* parent = nullptr);

    [[nodiscard]] const SignStrengthContent& content() const { return m_content; }

private:
    SignStrengthContent m_content;
};

} // namespace velari::screens
