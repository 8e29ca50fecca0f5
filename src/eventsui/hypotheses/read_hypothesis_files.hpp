#pragma once
// "Read Hypothesis Files" (TSS_S15): the user picks hypothesis (".HYP") and prediction (".PRD")
// files of the program folder's "DYN\" sub-folder. ListBox1 lists every hypothesis file as its
// header + " (" + file name + ")" and every prediction file by its header; a click previews the
// file's header and its events 0..50, a double click, SpeedButton1 or a drag into ListBox2 chooses
// a line. OK returns the chosen files' names in ListBox1's order, each once.
#include "core/ui/forms/orvu_font_form.hpp"

#include <bitset>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace qv {

class TSS_S15 : public TOrvuFontForm
{
public:
    explicit TSS_S15(platform::Form* owner = nullptr);

    // The caller's list of names (emptied when the window is shown, filled by OK).
    void SetFileList(std::vector<std::string>* Files) { files_ = Files; }

    QListWidget* ListBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Label2 = nullptr; // "Choosen Hypothesis Files"
    QListWidget* ListBox2 = nullptr;
    QPushButton* BitBtn4 = nullptr; // "Clear"
    QPushButton* BitBtn3 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QGroupBox* GroupBox1 = nullptr; // "Preview"
    QTextEdit* RichEdit1 = nullptr;
    QLabel* StaticText1 = nullptr;

    void FormShow();
    void ListBox1Click();
    void ListBox1DblClick();
    // A drag over ListBox2 from Source: accepted only from ListBox1; on entering, chooses the
    // selected line of ListBox1.
    bool ListBox2DragOver(const QWidget* Source, bool Entering);
    void BitBtn4Click();
    void RefreshChosenList();
    void BitBtn3Click();
    void FormClose();

    // The file names behind ListBox1's lines.
    const std::vector<std::string>& Names() const { return names_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::string> names_;
    std::vector<std::string>* files_ = nullptr;
    std::bitset<2048> chosen_;
};

// The selected line of ListBox1 kept from one showing to the next.
inline int ReadHypothesisFilesLastIndex = 0;

// Shows the window modally with the owner's font; Files is emptied and receives the chosen bare file
// names (read them from "DYN\"). True when at least one file was chosen.
bool ExecuteReadHypothesisFiles(QWidget* Owner, std::vector<std::string>& Files);

} // namespace qv
