quorvane_benchmark(events_page ${CMAKE_CURRENT_SOURCE_DIR}/events_page.cpp LIBS quorvane_app_eventsmodel)
