#include "models/composite/ui/picture_attributes.hpp"

#include "core/pictures/picture_banners.hpp"
#include "core/pictures/picture_files.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <optional>

namespace qv {

using platform::Named;

TDD_WWW::TDD_WWW(platform::Form* Parent) : platform::Form(Parent)
{
    setObjectName("TDD_WWW");
    setWindowTitle("Picture Attributes");
    auto* grid = new QGridLayout(this);
    Label1 = Named(new QLabel("Header", this), "Label1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    CheckBox1 = Named(new QCheckBox("Use grade colored background", this), "CheckBox1");
    SpinEdit1 = Named(new QSpinBox(this), "SpinEdit1");
    SpinEdit2 = Named(new QSpinBox(this), "SpinEdit2");
    for (QSpinBox* s : {SpinEdit1, SpinEdit2})
        s->setRange(50, 2000);
    BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
    BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 3);
    grid->addWidget(CheckBox1, 1, 0, 1, 4);
    grid->addWidget(new QLabel("Width", this), 2, 0);
    grid->addWidget(SpinEdit1, 2, 1);
    grid->addWidget(new QLabel("Height", this), 2, 2);
    grid->addWidget(SpinEdit2, 2, 3);
    grid->addWidget(BitBtn1, 3, 2);
    grid->addWidget(BitBtn2, 3, 3);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    FormCreate();
}

void TDD_WWW::FormCreate()
{
    SpinEdit1->setValue(PictureWidth);
    SpinEdit2->setValue(PictureHeight);
    CheckBox1->setChecked(GradeBackground);
}

void TDD_WWW::BitBtn1Click()
{
    PictureWidth = SpinEdit1->value();
    PictureHeight = SpinEdit2->value();
    GradeBackground = CheckBox1->isChecked();
    SetModalResult(platform::mrOk);
}

void TDD_WWW::DisableHeader()
{
    Label1->setEnabled(false);
    Edit1->setEnabled(false);
}

int TDD_WWW::HeaderHeight() const
{
    return Banners().CaptionBannerHeight;
}

void SavePictureWithHeader(const QFont& Font,
                           const std::function<QImage(int HeaderHeight, const std::string& Header)>& Picture)
{
    TDD_WWW dialog;
    dialog.setFont(Font);
    dialog.Edit1->clear();
    if (platform::RunModal(dialog) != platform::mrOk) return;
    const QImage bitmap = Picture(dialog.HeaderHeight(), platform::FromUnicode(dialog.Edit1->text()));
    platform::FileDialogOptions options;
    options.title = "Save Picture";
    options.filter = "JPEG Image File (*.jpg)|*.jpg";
    const std::optional<std::string> name = platform::SaveFileName(options);
    if (!name) return;
    try {
        SaveBitmapInFormat(bitmap, std::filesystem::path(*name).replace_extension(".jpg").string(), 1);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what());
    }
}

} // namespace qv
