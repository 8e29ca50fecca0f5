# Back-testing runs of the neural-net window: a scenario over one and over eight parts, and a step
# against its bare training and scoring.
quorvane_benchmark(backtest_run ${CMAKE_CURRENT_SOURCE_DIR}/backtest_run.cpp LIBS quorvane_models_neural_backtestrun quorvane_models_neural_panel quorvane_eventcalc_frame quorvane_eventcalc_series quorvane_app_lbc quorvane_core_chart)
