quorvane_benchmark(draw_list ${CMAKE_CURRENT_SOURCE_DIR}/draw_list.cpp LIBS quorvane_core_listdrawing)
