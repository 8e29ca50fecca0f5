#pragma once
// "Picture Attributes" (TDD_WWW): the program-wide size and banner style of exported pictures and the
// header text of one export. The values live from the program's start to its end and are not stored.
#include "platform/ui/form.hpp"

#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qv {

// Width and height in pixels of exported pictures, and whether their banner has a graded background.
inline std::int32_t PictureWidth = 600;
inline std::int32_t PictureHeight = 300;
inline bool GradeBackground = true;

class TDD_WWW : public platform::Form
{
public:
    explicit TDD_WWW(platform::Form* Parent = nullptr);

    QLabel* Label1 = nullptr;                            // "Header"
    QLineEdit* Edit1 = nullptr;                          // the header text
    QCheckBox* CheckBox1 = nullptr;                      // "Use grade colored background"
    QSpinBox *SpinEdit1 = nullptr, *SpinEdit2 = nullptr; // "Width", "Height" (50 .. 2000)
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;  // OK, Cancel

    // The controls from the program-wide values.
    void FormCreate();
    // OK: the program-wide values from the controls; the dialog closes with OK.
    void BitBtn1Click();
    // For exports without a header.
    void DisableHeader();
    // The height of the caption banner that carries the header text.
    int HeaderHeight() const;
};

// A picture export with a header: the dialog (in Font) asks for the header, Picture draws the
// picture at the program-wide size with the banner's height and text, and the chosen file gets it as
// JPEG (a write error is shown).
void SavePictureWithHeader(const QFont& Font,
                           const std::function<QImage(int HeaderHeight, const std::string& Header)>& Picture);

} // namespace qv
