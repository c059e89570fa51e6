/*
 * Builds the start-up screen as one centred column whose middle shows either the spinner part or
 * the failure part. The constructor makes the spinner part; the first setError that carries a text
 * makes the other and inserts it at a saved column index. After that setError swaps the two by
 * visibility, and isLoading and errorText read that visibility instead of a flag of their own.
 * Retry only emits retryRequested: the error stays until setError is called with no text.
 */
#include "shell/boot_screen.h"

#include "app/version.h"

#include "screens/kit/blocks/brand.h"
#include "screens/kit/blocks/page_scaffold.h"
#include "screens/kit/blocks/states.h"
#include "screens/kit/controls/progress.h"
#include "screens/kit/theme/apply_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velari::shell {

QString versionText()
{
    return QStringLiteral("v") + QString::fromLatin1(app::VelariVersion);
}

BootScreen::BootScreen(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* scaffold = new screens::AppPageScaffold(body, this);
    outer->addWidget(scaffold);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    // This stretch and the one after the loading part share the spare height equally, which
    // centres the block above the version line.
    column->addStretch(1);
    column->addWidget(screens::makeAppLogo(104, body), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(screens::makeLabel(QStringLiteral("Velari"), theme.headlineMedium, body), 0,
        Qt::AlignHCenter);
    column->addSpacing(8);
    QLabel* tagline = screens::makeLabel(
        QStringLiteral("Time intelligence for life & decisions"), theme.bodyMedium, body);
    tagline->setAlignment(Qt::AlignCenter);
    column->addWidget(tagline, 0, Qt::AlignHCenter);
    column->addSpacing(28);

    // Two parts shown in turn; a plain column, so that a long, wrapped error
    // text gets the height it needs.
    auto* loading = new QWidget(body);
    m_loading = loading;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->addWidget(new screens::CircularProgress(36, loading), 0, Qt::AlignHCenter);
    loadingColumn->addSpacing(12);
    m_status = screens::makeLabel(QStringLiteral("Starting..."), theme.bodySmall, loading);
    m_status->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(m_status);
    column->addWidget(loading);

    // The failure part is built when a failure is first shown: nothing of it
    // is created, laid out or painted before the first frame.
    m_column = column;
    // The index just after the loading part, taken before the closing stretch is added. The eight
    // items so far (stretch, logo, gap, name, gap, tagline, gap, loading part) give 8. An item
    // added above this line is counted; one inserted higher up later would make the index stale.
    m_failedAt = column->count();
    column->addStretch(1);

    app::TextStyle version = screens::secondaryTextStyle(11.0);
    // The style's colour is optional, so Slate fills in where it is unset and there is always a
    // colour to fade.
    QColor faded = version.color.value_or(QColor::fromRgb(BrandColor::Slate));
    faded.setAlphaF(0.6);
    version.color = faded;
    column->addWidget(screens::makeLabel(versionText(), version, body), 0, Qt::AlignHCenter);
}

void BootScreen::setStatus(const QString& status)
{
    m_status->setText(status);
}

void BootScreen::buildFailedPart()
{
    // The body is not kept as a member; the loading part's parent is that widget, so both parts
    // become siblings in one column.
    QWidget* body = m_loading->parentWidget();
    auto* failed = new QWidget(body);
    m_failed = failed;
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->setContentsMargins(0, 0, 0, 0);
    m_error = new screens::ErrorCard(QString(), {}, failed);
    m_error->setMaximumWidth(520);
    auto* cardRow = new QHBoxLayout;
    cardRow->addStretch(1);
    // The card gets 10 of 12 shares up to its maximum: about 500 pixels in a row of 600, but 520
    // in a row of 1200, where the side stretches take the rest and keep it centred.
    cardRow->addWidget(m_error, 10);
    cardRow->addStretch(1);
    failedColumn->addLayout(cardRow);
    failedColumn->addSpacing(16);
    m_retry = new QPushButton(QStringLiteral("Retry"), failed);
    m_retry->setCursor(Qt::PointingHandCursor);
    connect(m_retry, &QPushButton::clicked, this, &BootScreen::retryRequested);
    failedColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    // Hidden before it joins the column, so the two parts do not show together; setError then sets
    // both visibilities.
    failed->hide();
    m_column->insertWidget(m_failedAt, failed);
}

void BootScreen::setError(const std::optional<QString>& error)
{
    // Clearing an error before one was ever shown returns here, so a start without failures never
    // builds the failure part.
    if (!m_failed) {
        if (!error) return;
        buildFailedPart();
    }
    m_error->setMessage(error.value_or(QString()));
    m_loading->setVisible(!error);
    m_failed->setVisible(error.has_value());
}

bool BootScreen::isLoading() const
{
    // isHidden reads the part's own flag, so the answer also holds while the window is not on
    // screen; isVisible would be false then whatever the part's state.
    return !m_failed || m_failed->isHidden();
}

QString BootScreen::status() const
{
    return m_status->text();
}

QString BootScreen::errorText() const
{
    return isLoading() ? QString() : m_error->message();
}

} // namespace velari::shell

#include "moc_boot_screen.cpp"
