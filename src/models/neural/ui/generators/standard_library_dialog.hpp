#pragma once
// "Standard Models Library": the events models of the program's "Lib" folder (protected ones first,
// "Protected Model"; the others described by their header line), the description of the chosen one
// in lines split at "^", and what OK does with its events: "Add these Events to current list" or
// "Replace Events". OK loads the chosen model into the dialog's own list (none chosen: it stays
// empty). The dialog keeps no settings.
#include "events/models/ev_list.hpp"
#include "models/neural/generators/library_models.hpp"
#include "platform/ui/form.hpp"

#include <filesystem>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qv {

// The list's highlight of the chosen or focused line (0x00BBGGRR).
inline constexpr unsigned LibraryHighlightColor = 0xFFA028;

class TTQV_NN_StandLib : public platform::Form
{
public:
    // Lists Folder, by default the program's "Lib" folder.
    explicit TTQV_NN_StandLib(const std::filesystem::path& Folder = {}, platform::Form* owner = nullptr);

    void ShowDescription();
    // What OK does: the chosen model into Models.
    void LoadChosen();
    bool ReplaceEvents() const;

    QLabel* LabelFolder = nullptr;
    QListWidget* ListModels = nullptr;
    QPlainTextEdit* MemoDescription = nullptr;
    QComboBox* ComboAction = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    std::vector<TLibraryModel> Files;
    TEvList Models;
};

// Shows the dialog modally (the main window's font, at the mouse cursor); after OK, "Replace Events"
// empties List first, then the loaded model's items are appended as they are. Gives their number.
int ExecuteStandardModelsLibrary(TEvList& List);

} // namespace qv
