#include "prices/pricesource/price_source_info.hpp"

#include <gtest/gtest.h>

TEST(PriceSourceInfo, ClearingEmptiesTheTextsAndKeepsKindsAndNumbers)
{
    qv::TDataFeed_Info r;
    r.Kind = 2;
    r.FromFile.SourceKind = 1;
    r.FromFile.Folder = "C:\\Data";
    r.FromFile.FileName = "prices.txt";
    r.FromFile.DateLayout = 5;
    r.FromFile.ColumnOrder = {1, 2, 3, 4, 5, 6, 7};
    r.FromFile.DecimalComma = true;
    r.Symbol = "IBM";
    r.Bar = "60";
    r.Amount = 5000;
    r.FurtherFileName = "x";
    qv::TPriceSourceInfo copy = r; // a whole copy, texts included
    qv::ClearPriceSourceInfo(r);
    EXPECT_EQ(copy.Symbol, "IBM");
    EXPECT_EQ(r.Bar, "D");
    EXPECT_TRUE(r.Symbol.empty());
    EXPECT_TRUE(r.FromFile.Folder.empty());
    EXPECT_TRUE(r.FromFile.FileName.empty());
    EXPECT_TRUE(r.FurtherFileName.empty());
    EXPECT_EQ(r.Kind, 2);
    EXPECT_EQ(r.Amount, 5000);
    EXPECT_EQ(r.FromFile.SourceKind, 1);
    EXPECT_EQ(r.FromFile.DateLayout, 5);
    EXPECT_EQ(r.FromFile.ColumnOrder[6], 7);
    EXPECT_TRUE(r.FromFile.DecimalComma);
}
