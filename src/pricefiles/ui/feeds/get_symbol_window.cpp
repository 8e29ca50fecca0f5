/*
 * Runs one modal request for a price history: the dialog copies its settings into the Data Feeding
 * window, lets that window do the download and keeps the answer as a list of lines. Settings
 * travel both ways, from the feed window in the constructor and back to it on OK. Progress comes
 * in as window messages that move the gauge and fill the status box. GetSymbolHistory wraps the
 * exchange, and an empty list stands for cancel, failure and no data alike.
 */
#include "pricefiles/ui/feeds/get_symbol_window.hpp"

#include "core/ui/windowservices/window_services.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"
#include "pricefiles/feeds/data_feed.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "prices/pricesource/price_source_info.hpp"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>

namespace qv {

using platform::Named;

TWW_DataFeed_Open::TWW_DataFeed_Open(bool HideAmount)
{
    setWindowTitle("Get Symbol");
    auto* root = new QVBoxLayout(this);
    FFr_DF1 = Named(new TFFr_DF(this), "FFr_DF1");
    FFr_DF1->ShowParts(false, true);
    FFr_DF1->ComboBox1->hide();
    FFr_DF1->PageControl1->hide();
    if (HideAmount) {
        FFr_DF1->SpinEditAmount->hide();
        // The caption is found by its exact text, so the wording here has to match the label in
        // the settings frame.
        for (QLabel* label : FFr_DF1->PanelBar->findChildren<QLabel*>())
            if (label->text() == "Amount of Bars") label->hide();
    }
    root->addWidget(FFr_DF1);
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    root->addWidget(Memo1);
    Panel2 = Named(new QWidget(this), "Panel2");
    auto* progress = new QHBoxLayout(Panel2);
    progress->addWidget(new QLabel("Wait 1-20 sec ...", Panel2));
    Gauge1 = Named(new QProgressBar(Panel2), "Gauge1");
    Gauge1->setRange(0, 100);
    progress->addWidget(Gauge1, 1);
    BitBtn3 = Named(new QPushButton("Break", Panel2), "BitBtn3");
    progress->addWidget(BitBtn3);
    Panel2->hide();
    root->addWidget(Panel2);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    root->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // The Data Feeding window's present settings.
    if (TWW_DataFeed* feed = DataFeedWindow()) {
        TDataFeed_Info info;
        feed->FFr_DF1->GetSettings(info);
        FFr_DF1->SetSettings(info);
        FFr_DF1->ShowParts(false, true);
    }
}

void TWW_DataFeed_Open::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    PrepareShow();
}

void TWW_DataFeed_Open::PrepareShow()
{
    FFr_DF1->FillBarList();
    Result.clear();
}

void TWW_DataFeed_Open::BitBtn1Click()
{
    Panel2->show();
    BreakFlag = false;
    Memo1->clear();
    Result.clear();
    try {
        if (TWW_DataFeed* feed = DataFeedWindow()) {
            TDataFeed_Info info;
            FFr_DF1->GetSettings(info);
            feed->FFr_DF1->SetSettings(info);
            const std::string answer = feed->DownloadHistory(0);
            // The answer is either the marker, when the lines already lie in the feed's
            // DownloadList, or the path of a file to read. An empty answer or a path that is no
            // regular file leaves Result empty.
            if (answer == DownloadListMarker) {
                Result = feed->DownloadList;
            } else if (!answer.empty() && std::filesystem::is_regular_file(answer)) {
                std::ifstream in(answer, std::ios::binary);
                for (std::string line; std::getline(in, line);) {
                    // The file is opened in binary, so a CR LF end leaves its CR on the line:
                    // "a\r" is kept as "a", and a blank line stays in the list as an empty string.
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    Result.push_back(line);
                }
            }
        }
    } catch (const std::exception&) {
        // An exception drops the lines gathered so far, so no partial history reaches the caller.
        Result.clear();
    }
    Panel2->hide();
    // The window closes with mrOk even when nothing came; GetSymbolHistory looks at the list, not
    // at the modal result.
    SetModalResult(platform::mrOk);
}

void TWW_DataFeed_Open::BitBtn2Click()
{
    Result.clear();
    SetModalResult(platform::mrCancel);
}

void TWW_DataFeed_Open::BitBtn3Click()
{
    // This only asks for a stop: BitBtn1Click stays inside DownloadHistory until that call
    // returns, then hides the panel and closes the window.
    BreakFlag = true;
    if (TWW_DataFeed* feed = DataFeedWindow())
        if (feed->Downloader) feed->Downloader->Cancel = 1;
}

void TWW_DataFeed_Open::OnMessage(int message, platform::WParam wParam, platform::LParam lParam)
{
    if (message != DataFeedProgressMessage) return;
    if (wParam == 100) {
        // The clamp comes before the narrowing to int, so a report of 250 shows as 100 and a
        // negative one as 0.
        Gauge1->setValue(static_cast<int>(std::clamp<platform::LParam>(lParam, 0, 100)));
    } else if (wParam == 1000) {
        Done = true;
        Memo1->appendPlainText("Finished!");
    } else if (wParam == 10) {
        TDataFeed_Info info;
        FFr_DF1->GetSettings(info);
        Memo1->appendPlainText(QString::fromStdString("Try to download " + info.Symbol));
    }
}

std::vector<std::string> GetSymbolHistory(bool HideAmount)
{
    TWW_DataFeed_Open window(HideAmount);
    window.setFont(MainWindowQFont());
    window.adjustSize();
    // Centres the window on the cursor: at 400 x 300 with the cursor at (900, 500) its corner goes
    // to (700, 350). The size must be settled by adjustSize first.
    window.move(QCursor::pos() - QPoint(window.width() / 2, window.height() / 2));
    platform::RunModal(window);
    // Result is a member of the local window, not a local itself, so without the move the list
    // would be copied.
    return std::move(window.Result);
}

} // namespace qv
