quorvane_benchmark(lists_sort ${CMAKE_CURRENT_SOURCE_DIR}/lists_sort.cpp LIBS quorvane_core_lists)
