# The worker pool itself: bare RunParts round trips with tiny parts, calls between stretches of the
# calling thread's own work, and nested calls.
quorvane_benchmark(parallel ${CMAKE_CURRENT_SOURCE_DIR}/parallel.cpp LIBS quorvane_core_parallel)
