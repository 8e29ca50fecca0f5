quorvane_benchmark(chart_mouse ${CMAKE_CURRENT_SOURCE_DIR}/chart_mouse.cpp LIBS quorvane_app_ui_mainwindow_chartmouse
  quorvane_core_ui_trackingcursor Qt6::Widgets)
