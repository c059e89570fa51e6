/*
 * Offers a text result for copying and for sharing as a file, through two icon buttons. Each click
 * hands the stored text to the clipboard or share helper, with the bar as context. The clock is
 * kept by reference, so it must outlive the bar.
 */
#include "screens/kit/actions/copy_share_bar.h"

#include "app/theme/app_colors.h"
#include "screens/kit/actions/clipboard.h"
#include "screens/kit/share/export_failure.h"
#include "screens/kit/share/text_share_service.h"
#include "screens/kit/theme/icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace velari::screens {

CopyShareBar::CopyShareBar(const app::Clock& clock, const QString& text, const QString& subject,
    const QString& filePrefix, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_text(text)
    , m_subject(subject)
    , m_filePrefix(filePrefix)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Blanks such as spaces and line breaks count as empty. The early return leaves both button
    // pointers null, which is what isEmptyBar tests.
    if (text.trimmed().isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    const QColor color = QColor::fromRgb(app::BrandColor::Maroon);
    auto makeButton = [&](Icon icon, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setIcon(toQIcon(icon, color));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        row->addWidget(button);
        return button;
    };
    m_copy = makeButton(Icons::copy, QStringLiteral("Copy"));
    m_share = makeButton(Icons::share, QStringLiteral("Share"));
    row->addStretch(1);
    connect(m_copy, &QToolButton::clicked, this,
        [this] { copyToClipboard(this, m_text, QStringLiteral("Copied ") + m_subject); });
    connect(m_share, &QToolButton::clicked, this, [this] {
        // m_fileDay is read at the click, so a setFileDay call after construction still counts;
        // until then it is a null date.
        runExportStep(this, nullptr, QStringLiteral("Share failed: "), [this] {
            TextShareService(m_clock).shareTextFile(
                m_filePrefix, m_subject, m_text, this, m_fileDay);
        });
    });
}

} // namespace velari::screens

#include "moc_copy_share_bar.cpp"
