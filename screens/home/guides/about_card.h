#pragma once

#include "screens/home/guides/external_link.h"

#include <QAbstractButton>
#include <QWidget>

class QLabel;

namespace velari::screens {

class AppCard;
class Router;
class SectionCard;

// A flat row that acts as one button: its child labels draw, the row takes
// the clicks, and hovering tints it.
class TileButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TileButton(int radius, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    int m_radius;
};

// One link line of the about card: icon, underlined label, open-in-new icon.
class AboutLinkRow : public TileButton {
    Q_OBJECT
public:
    AboutLinkRow(char16_t icon, const QString& label, const QString& url, UrlLauncher launcher,
        QWidget* parent = nullptr);

    [[nodiscard]] const QString& url() const { return m_url; }

private:
    QString m_url;
};

// "Velari version 1.2.0": the version the About section shows.
[[nodiscard]] QString aboutVersionText();

// The settings' about section: the logo, the credit, its paragraph and the
// two links; its menu copies the credit text or opens the website.
class AboutCard : public QWidget {
    Q_OBJECT
public:
    explicit AboutCard(UrlLauncher launcher = {}, QWidget* parent = nullptr);

    [[nodiscard]] AppCard* card() const { return m_card; }
    [[nodiscard]] AboutLinkRow* portfolioRow() const { return m_portfolio; }
    [[nodiscard]] AboutLinkRow* profileRow() const { return m_profile; }
    [[nodiscard]] QLabel* versionLabel() const { return m_version; }

private:
    AppCard* m_card;
    QLabel* m_version;
    AboutLinkRow* m_portfolio;
    AboutLinkRow* m_profile;
};

// The settings' first card, "Help & Guides", whose one tile opens the guides.
[[nodiscard]] SectionCard* makeHelpGuidesSettingsCard(Router& router, QWidget* parent = nullptr);

} // namespace velari::screens
