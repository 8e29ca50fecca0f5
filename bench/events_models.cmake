quorvane_benchmark(events_models ${CMAKE_CURRENT_SOURCE_DIR}/events_models.cpp LIBS quorvane_events_models)
