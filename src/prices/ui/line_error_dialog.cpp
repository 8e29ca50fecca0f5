/*
 * Lets the price-file loaders reach the user through one registered service object, which pumps
 * events, shows messages and asks about bad lines. A question builds a new window, runs it modally
 * and returns its Choice. The modal result is not looked at: showing the window sets Choice to 0
 * and a button overwrites it, so closing the window without a button gives the same answer as
 * Exit.
 */
#include "prices/ui/line_error_dialog.hpp"

#include "platform/code_page.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "prices/files/price_file_services.hpp"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <memory>
#include <string>

namespace qv {

namespace {

constexpr int ClientWidth = 506;
constexpr int ClientHeight = 83;

// A button along the bottom of the window, Width wide from Left.
QPushButton* BottomButton(const char* name, const char* caption, QWidget* parent, int left, int width)
{
    auto* button = platform::MakeButton(parent, name, caption);
    // With a height of 83 the buttons span 50 to 75, clear of the label, which ends at 43.
    button->setGeometry(left, ClientHeight - 33, width, 25);
    return button;
}

class WindowServices : public PriceFileServices
{
public:
    void ProcessPendingEvents() override { platform::ProcessPendingEvents(); }
    int LineErrorChoice(std::string_view LineText, int LineNumber) override
    {
        // The local copy outlives the modal call below, so handing over its address is enough.
        const QFont font = QApplication::font();
        return ShowLineErrorDialog(LineText, LineNumber, &font);
    }
    void ShowMessage(std::string_view Text) override { platform::ShowMessage(Text); }
};

} // namespace

TFF_Err::TFF_Err(platform::Form* owner) : platform::Form(owner)
{
    setObjectName(QStringLiteral("FF_Err"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(0, 0, ClientWidth, ClientHeight - 40);

    BitBtn1 = BottomButton("BitBtn1", "Exit", this, 4, 168);
    BitBtn2 = BottomButton("BitBtn2", "Ignore", this, 177, 152);
    // Placed from the right edge: 506 - 4 - 168 = 334, so it ends at 502 and keeps the 4 pixel
    // margin of the first button.
    BitBtn3 = BottomButton("BitBtn3", "Ignore All", this, ClientWidth - 4 - 168, 168);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    // The fixed size is already set, so half of it can be taken off the screen's centre; without a
    // primary screen the window is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFF_Err::showEvent(QShowEvent* event)
{
    FormShow();
    platform::Form::showEvent(event);
}

// The three buttons end the modal run with the same result and differ only in Choice, which is
// stored before the run is told to end.
void TFF_Err::Choose(std::int32_t choice)
{
    Choice = choice;
    SetModalResult(platform::mrOk);
}

std::int32_t ShowLineErrorDialog(std::string_view LineText, std::int32_t LineNumber, const QFont* Font)
{
    auto window = std::make_unique<TFF_Err>();
    window->setFont(Font ? *Font : QApplication::font());
    window->setWindowTitle(QStringLiteral("Error in the line ") + QString::number(LineNumber));
    // The cut counts bytes before the conversion to Unicode; a shorter or empty line passes whole.
    window->Label1->setText(platform::ToUnicode(std::string(LineText.substr(0, 255))));
    platform::RunModal(*window);
    return window->Choice;
}

void InstallLineErrorWindows()
{
    // Static because the loaders keep using the pointer after this function returns; a repeated
    // call registers the same object again.
    static WindowServices services;
    SetPriceFileServices(&services);
}

} // namespace qv
