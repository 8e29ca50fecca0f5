/*
 * Builds a small tabbed window of buttons, each of which sends its own number to the program's
 * forms, and ties a check box to the presence of a file. The constructor creates the widgets and
 * binds the buttons to Choose. Showing the window reads the file's presence into the box, and
 * closing it writes the box back, so a tick changes nothing on disk before the close. File errors
 * are swallowed on both paths and never stop the window from opening or closing.
 */
#include "app/ui/adviser/adviser_window.hpp"

#include "core/programpaths/program_paths.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qv {

namespace {

std::filesystem::path MarkerPath()
{
    return ProgramPath(ProgramFolder() + AdviserMarkerFile);
}

} // namespace

TW_AdvisorZIVuv::TW_AdvisorZIVuv()
{
    using platform::Named;
    setWindowTitle("Adviser");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* root = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    auto* start = new QWidget(PageControl1);
    auto* startGrid = new QGridLayout(start);
    BitBtn1 = Named(new QPushButton(">", start), "BitBtn1");
    startGrid->addWidget(new QLabel("Let's begin", start), 0, 0);
    startGrid->addWidget(BitBtn1, 0, 1);
    auto* techniques = new QWidget(PageControl1);
    auto* grid = new QGridLayout(techniques);
    BitBtn4 = Named(new QPushButton(">", techniques), "BitBtn4");
    BitBtn5 = Named(new QPushButton(">", techniques), "BitBtn5");
    BitBtn6 = Named(new QPushButton(">", techniques), "BitBtn6");
    BitBtn3 = Named(new QPushButton(">", techniques), "BitBtn3");
    const std::pair<const char*, QPushButton*> rows[] = {
        {"How to use Dove Zededo", BitBtn4},
        {"How to use Neuro Net", BitBtn5},
        {"How to use Vedadozuv Uridavad", BitBtn6},
        {"How to use this program without astronomy", BitBtn3}};
    // The label uses r before the button's call advances it, so both share a row: 0 for the first
    // pair, 3 for the last.
    int r = 0;
    for (const auto& [text, button] : rows) {
        grid->addWidget(new QLabel(text, techniques), r, 0);
        grid->addWidget(button, r++, 1);
    }
    PageControl1->addTab(start, "Let's Start.");
    PageControl1->addTab(techniques, "Prediction  Techniques");
    root->addWidget(PageControl1);
    root->addWidget(new QLabel(" I want to input my birth data and look at my chart.", this));
    CheckBox1 = Named(new QCheckBox("Do not show me this again", this), "CheckBox1");
    BitBtn7 = Named(new QPushButton("Close", this), "BitBtn7");
    root->addWidget(CheckBox1);
    root->addWidget(BitBtn7);
    const std::pair<QPushButton*, int> codes[] = {
        {BitBtn1, 1}, {BitBtn4, 2}, {BitBtn5, 4}, {BitBtn6, 3}, {BitBtn3, 45}};
    // The init-captures give each lambda its own copy of button and code, so the connections
    // outlive this local table. The codes do not follow the order of the rows: BitBtn5 sends 4 and
    // BitBtn6 sends 3.
    for (const auto& [button, code] : codes)
        connect(button, &QPushButton::clicked, this,
                [this, button = button, code = code] { Choose(button, code); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { close(); });
}

void TW_AdvisorZIVuv::Choose(QPushButton* Button, int Code)
{
    // Stored before the broadcast, so a form that answers the message can already read the new
    // button here.
    LastAdviserButton = Button;
    platform::BroadcastToForms(AdviserChoiceMessage, Code, reinterpret_cast<platform::LParam>(Button));
}

void TW_AdvisorZIVuv::showEvent(QShowEvent* event)
{
    platform::Form::showEvent(event);
    std::error_code ignored;
    try {
        // With an error code, exists answers false on failure instead of throwing; the try covers
        // what building the path may throw.
        CheckBox1->setChecked(std::filesystem::exists(MarkerPath(), ignored));
    } catch (const std::exception&) {
    }
}

void TW_AdvisorZIVuv::closeEvent(QCloseEvent* event)
{
    try {
        const std::filesystem::path marker = MarkerPath();
        if (CheckBox1->isChecked()) {
            // The temporary stream creates the file, or cuts it to zero length, and closes it at
            // the end of the statement. Nothing is written because only its presence is read.
            std::ofstream(marker, std::ios::binary | std::ios::trunc);
        } else {
            // Removing a file that is not there is no error, so an unticked box needs no test
            // first.
            std::error_code ignored;
            std::filesystem::remove(marker, ignored);
        }
    } catch (const std::exception&) {
    }
    platform::Form::closeEvent(event);
}

void RegisterAdviserWindow()
{
    platform::RegisterFormClass("TW_AdvisorZIVuv", [] { return new TW_AdvisorZIVuv; });
}

} // namespace qv
