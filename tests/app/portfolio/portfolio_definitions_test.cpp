// Portfolio definitions files: valid items only, dense list positions, old sections kept, texts cut.
#include "app/portfolio/portfolio_definitions.hpp"
#include "core/settings/settings_file.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

using qv::TPortfolioOneSecurity;

// Builds an item whose fields all follow from the name, so that saved and loaded items can be told
// apart. The security text has three parts divided by stars: the file, a folder and a number. The
// constructor takes the style before the script.
TPortfolioOneSecurity Item(const std::string& Name)
{
    qv::TIndicatorDescriptor target = qv::DefaultRpoDescriptor;
    // The default descriptor has 50 here, as the list line "RPO(1,50,50,Exp)" in the last test
    // shows. With 30, a target that was lost on the way through the file would come back different
    // and be noticed.
    target.RpoWin2 = 30;
    return TPortfolioOneSecurity("/data/" + Name + ".txt*/data*0", Name, "comment " + Name, target, "a.qvo",
                                 "s.qvs");
}

// The count of 3 admits sections 0 to 2. Section 1 has no QV_Solution and is dropped, so section 2
// moves up to list position 1. Section 3 is complete but lies beyond the count, so it isn't read.
TEST(PortfolioDefinitions, AnInvalidSectionIsDroppedAndTheRestStayDense)
{
    testsupport::OwnProgramFolder home;
    const std::string file = (home.Folder() / "p.qv_portfolio").string();
    testsupport::WriteBytes(file, "[QV_OPTIONS1]\r\nPORTFOLIO_COUNT_ITEMS=3\r\n"
                                  "[PORTFOLIO_ITEM_0]\r\nQV_Security=a*f*0\r\nQV_Solution=one.qv\r\n"
                                  "[PORTFOLIO_ITEM_1]\r\nQV_Security=b*f*0\r\nQV_Name=no script\r\n"
                                  "[PORTFOLIO_ITEM_2]\r\nQV_Security=c*f*0\r\nQV_Solution=three.qv\r\n"
                                  "[PORTFOLIO_ITEM_3]\r\nQV_Security=d*f*0\r\nQV_Solution=beyond.qv\r\n");
    qv::TPortfolioDefinitions items;
    // Loading replaces the list: this item must be gone afterwards, or the size would be 3.
    items.push_back(Item("old"));
    qv::LoadPortfolioDefinitions(items, file);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Script, "one.qv");
    EXPECT_EQ(items[1].Script, "three.qv");
    // A missing target reads as the program's default indicator.
    EXPECT_EQ(items[1].Target, qv::DefaultRpoDescriptor);

    // A missing file empties the list too, so the two items from the load before don't remain.
    qv::LoadPortfolioDefinitions(items, (home.Folder() / "missing.qv_portfolio").string());
    EXPECT_TRUE(items.empty());
}

// Saving rewrites the count and the sections of the items it is given, but deletes no others.
// After five items and then three, sections 3 and 4 still hold "d" and "e", and only the count of
// 3 keeps them out of the next load.
TEST(PortfolioDefinitions, SavingFewerItemsKeepsOldSectionsThatAreNotRead)
{
    testsupport::OwnProgramFolder home;
    const std::string file = (home.Folder() / "p.qv_portfolio").string();
    qv::TPortfolioDefinitions five;
    for (const char* name : {"a", "b", "c", "d", "e"})
        five.push_back(Item(name));
    qv::SavePortfolioDefinitions(five, file);
    qv::TPortfolioDefinitions three(five.begin(), five.begin() + 3);
    qv::SavePortfolioDefinitions(three, file);

    const qv::TSpecIniFile ini(file);
    // The fallback of -1 can't be mistaken for a stored count, so a missing key would fail here.
    EXPECT_EQ(ini.ReadInteger("QV_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", -1), 3);
    EXPECT_EQ(ini.ReadString("PORTFOLIO_ITEM_3", "QV_Name", ""), "d");
    EXPECT_EQ(ini.ReadString("PORTFOLIO_ITEM_4", "QV_Name", ""), "e");

    qv::TPortfolioDefinitions read;
    qv::LoadPortfolioDefinitions(read, file);
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].Security, three[i].Security);
        EXPECT_EQ(read[i].Script, three[i].Script);
        EXPECT_EQ(read[i].Style, three[i].Style);
        EXPECT_EQ(read[i].Header, three[i].Header);
        EXPECT_EQ(read[i].Name, three[i].Name);
        EXPECT_EQ(read[i].Target, three[i].Target);
    }
}

// The constructor itself cuts the security and the name to 255 characters. Each line break
// character in the comment comes back as a blank, so the bracketed text stays part of one value
// and doesn't open a section of its own.
TEST(PortfolioDefinitions, LongTextsAreCutAndTypedTextsCannotMakeKeys)
{
    testsupport::OwnProgramFolder home;
    const std::string file = (home.Folder() / "p.qv_portfolio").string();
    const std::string security(300, 's');
    qv::TPortfolioDefinitions items{TPortfolioOneSecurity(
        security, std::string(280, 'n'), "line\r\n[QV_OPTIONS1]", qv::DefaultRpoDescriptor, "", "x.qv")};
    EXPECT_EQ(items[0].Security.size(), 255u);
    EXPECT_EQ(items[0].Name.size(), 255u);
    qv::SavePortfolioDefinitions(items, file);
    // The same cut when a longer text comes from a file written elsewhere.
    qv::TSpecIniFile ini(file);
    // Writing the key directly passes by the constructor's cut, so the 300 characters really stand
    // in the file. UpdateFile has to come before the load, which opens the file by its name.
    ini.WriteString("PORTFOLIO_ITEM_0", "QV_Security", security);
    ini.UpdateFile();

    qv::TPortfolioDefinitions read;
    qv::LoadPortfolioDefinitions(read, file);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Security, std::string(255, 's'));
    EXPECT_EQ(read[0].Header, "line  [QV_OPTIONS1]");
    EXPECT_EQ(qv::TSpecIniFile(file).ReadInteger("QV_OPTIONS1", "PORTFOLIO_COUNT_ITEMS", -1), 1);
}

// The load goes by the sections that exist and not by counting up to two billion. Items come in
// the order of their index, so section 2 precedes section 7 although it stands later in the file,
// and section names match in any case.
TEST(PortfolioDefinitions, AHugeCountInADamagedFileReadsOnlyTheSectionsThere)
{
    testsupport::OwnProgramFolder home;
    const std::string file = (home.Folder() / "p.qv_portfolio").string();
    testsupport::WriteBytes(file, "[QV_OPTIONS1]\nPORTFOLIO_COUNT_ITEMS=2000000000\n"
                                  "[PORTFOLIO_ITEM_7]\nQV_Security=a\nQV_Solution=s\n"
                                  "[PORTFOLIO_ITEM_07]\nQV_Security=b\nQV_Solution=s\n"
                                  "[portfolio_item_2]\nQV_Security=c\nQV_Solution=s\n");
    qv::TPortfolioDefinitions read;
    qv::LoadPortfolioDefinitions(read, file);
    ASSERT_EQ(read.size(), 2u); // "07" is not the name of any index
    EXPECT_EQ(read[0].Security, "c");
    EXPECT_EQ(read[1].Security, "a");
}

TEST(PortfolioDefinitions, TheListLineNamesFileScriptStyleAndTarget)
{
    // The list line shows the security only up to its first star and puts the script before the
    // style, the reverse of the constructor's order.
    const TPortfolioOneSecurity item("/data/ibm.txt*/data*0", "IBM", "", qv::DefaultRpoDescriptor, "st.qvo",
                                     "sc.qvs");
    EXPECT_EQ(item.GetText(), "/data/ibm.txt ; sc.qvs ; st.qvo ; RPO(1,50,50,Exp)");
    EXPECT_EQ(qv::PortfolioFileNamePart("C:\\data\\ibm.txt"), "ibm.txt");
    // A drive colon ends the folder part just as a slash or backslash does.
    EXPECT_EQ(qv::PortfolioFileNamePart("c:ibm.txt"), "ibm.txt");
}

} // namespace
