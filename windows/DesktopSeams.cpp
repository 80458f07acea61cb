#include "windows/DesktopSeams.h"

#include "foundation/LangManager.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

// Room in a title bar beside the title: the icon and the window's buttons.
constexpr int kTitleBarControls = 160;
constexpr int kWidestField = 900;

// Texts in message boxes come from data and files: never read them as markup.
void ShowPlain(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

// While the program works under the wait cursor, a question to the user shows the arrow.
class ArrowWhileAsking {
public:
    ArrowWhileAsking()
        : m_override(QApplication::overrideCursor() != nullptr)
    {
        if (m_override)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (m_override)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool m_override;
};

} // namespace

QWidget* AskingWindow(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return fallback;
}

void FitWidthToTitle(QWidget& dialog)
{
    QString shown = dialog.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && shown != program)
        shown += QStringLiteral(" \u2014 ") + program;
    QFont font = dialog.font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(shown) + kTitleBarControls;
    // A message box sizes itself to its text; a spacer across its grid holds it wider.
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                          grid->columnCount());
        return;
    }
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
}

void DialogPrompter::Message(const QString& text)
{
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), QString(), QMessageBox::Ok,
                    AskingWindow(m_parent));
    ShowPlain(box, text);
    FitWidthToTitle(box);
    box.exec();
}

void DialogPrompter::Report(const QString& text, const QString& lines)
{
    const ArrowWhileAsking arrow;
    QDialog box(AskingWindow(m_parent));
    box.setObjectName(QStringLiteral("Report"));
    box.setWindowTitle(QApplication::applicationDisplayName());
    auto* layout = new QVBoxLayout(&box);
    auto* summary = new QLabel(&box);
    summary->setTextFormat(Qt::PlainText);
    summary->setWordWrap(true);
    summary->setText(text);
    layout->addWidget(summary);
    auto* list = new QPlainTextEdit(&box);
    list->setObjectName(QStringLiteral("ReportLines"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setPlainText(lines);
    list->setVisible(!lines.isEmpty());
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QPushButton* copy = buttons->addButton(LangText("BUTTON_KOPIUJ"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("ReportCopy"));
    QObject::connect(copy, &QPushButton::clicked, &box, [&] {
        QGuiApplication::clipboard()->setText(lines.isEmpty() ? text : text + u'\n' + lines);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.resize(640, lines.isEmpty() ? 0 : 360);
    FitWidthToTitle(box);
    box.exec();
}

Prompter::Answer DialogPrompter::Question(const QString& caption, const QString& text)
{
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Question, caption, QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, AskingWindow(m_parent));
    ShowPlain(box, text);
    FitWidthToTitle(box);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool DialogPrompter::QueryText(const QString& caption, const QString& prompt, QString& text)
{
    const ArrowWhileAsking arrow;
    QInputDialog dialog(AskingWindow(m_parent));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // The dialog's layout sizes it to the field: the field takes the width of the title and
    // shows a long name whole.
    FitWidthToTitle(dialog);
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        const int wanted = std::max(dialog.minimumWidth(), field->fontMetrics().horizontalAdvance(text) + 24);
        field->setMinimumWidth(std::min(wanted, kWidestField));
        field->setCursorPosition(0);
    }
    const bool ok = dialog.exec() == QDialog::Accepted;
    text = dialog.textValue();
    return ok;
}

QString DialogPrompter::OpenFile(const QString& title, const QString& start, const QString& filter)
{
    const ArrowWhileAsking arrow;
    return QFileDialog::getOpenFileName(AskingWindow(m_parent), title, start, filter);
}

QString DialogPrompter::ChooseFolder(const QString& title, const QString& start)
{
    const ArrowWhileAsking arrow;
    return QFileDialog::getExistingDirectory(AskingWindow(m_parent), title, start);
}

std::optional<QColor> DialogPrompter::ChooseColour(const QColor& start)
{
    const ArrowWhileAsking arrow;
    const QColor chosen = QColorDialog::getColor(start, AskingWindow(m_parent));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

DesktopShell::DesktopShell(QString opener)
    : m_opener(std::move(opener))
    , m_listening(std::make_unique<QObject>())
{
}

DesktopShell::~DesktopShell() = default;

void DesktopShell::Open(const QString& pathOrAddress, Outcome outcome)
{
    const QUrl url = pathOrAddress.contains(QStringLiteral("://")) ? QUrl(pathOrAddress)
                                                                 : QUrl::fromLocalFile(pathOrAddress);
    // The opener starts also where no program takes the file and may take seconds to give
    // up; only its end tells. The window goes on meanwhile.
    auto* opener = new QProcess(qApp);
    auto answer = std::make_shared<Outcome>(std::move(outcome));
    const auto tell = [answer](bool opened) {
        if (*answer)
            std::exchange(*answer, {})(opened);
    };
    QObject::connect(opener, &QProcess::finished, m_listening.get(), [opener, tell](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        tell(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, m_listening.get(), [opener, tell, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        tell(QDesktopServices::openUrl(url));
    });
    opener->start(m_opener, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
}
