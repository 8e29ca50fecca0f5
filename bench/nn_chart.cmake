# The neural-net panel's own chart: 24 outputs over 100,000 displayed entries at 1920 x 1080, drawn by
# pixel columns against segment by segment.
quorvane_benchmark(nn_chart ${CMAKE_CURRENT_SOURCE_DIR}/nn_chart.cpp LIBS quorvane_models_neural_panel quorvane_eventcalc_series quorvane_app_lbc Qt6::Gui)
