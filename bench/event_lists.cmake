quorvane_benchmark(event_lists ${CMAKE_CURRENT_SOURCE_DIR}/event_lists.cpp LIBS quorvane_events_lists)
