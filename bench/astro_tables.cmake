quorvane_benchmark(astro_tables ${CMAKE_CURRENT_SOURCE_DIR}/astro_tables.cpp LIBS quorvane_astro_fastephemeris quorvane_astro_planetarytime quorvane_core_text swe::swe)
target_compile_definitions(bench_astro_tables PRIVATE QUORVANE_BENCH_DATA="${CMAKE_BINARY_DIR}/bench_data")
