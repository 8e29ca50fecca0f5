# The program's own opening of a price history and of a worksheet, against the same reads without a window.
quorvane_benchmark(program_open ${CMAKE_CURRENT_SOURCE_DIR}/program_open.cpp LIBS quorvane_program
 quorvane_app_ui_startup quorvane_app_ui_worksheet quorvane_app_ui_mainwindow quorvane_app_worksheet
 quorvane_pricefiles_ui_open quorvane_pricefiles_open quorvane_prices_worksheet quorvane_prices_series
 quorvane_astro_fastephemeris quorvane_eventcalc_series quorvane_core_multifile quorvane_platform
 quorvane_platform_ui Qt6::Widgets)
