# One benchmark program for the series driver and the event kinds: every bench/event_series*.cpp.
file(GLOB _event_series_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/event_series*.cpp")
quorvane_benchmark(event_series "${_event_series_sources}" LIBS quorvane_eventcalc_series)
