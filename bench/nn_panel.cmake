# The neural-net panel: its training run against the engine's bare steps, its result lines in parts,
# and the least-used training-bar pick.
quorvane_benchmark(nn_panel ${CMAKE_CURRENT_SOURCE_DIR}/nn_panel.cpp LIBS quorvane_models_neural_panel quorvane_models_neural_net quorvane_models_neural_inputs quorvane_eventcalc_series quorvane_app_lbc)
