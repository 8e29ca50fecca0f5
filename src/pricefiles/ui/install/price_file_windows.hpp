#pragma once
// What the price-file layer installs at start: the Open File manager that every window needing a
// price history opens.
namespace qv {

void InstallPriceFileWindows();

} // namespace qv
