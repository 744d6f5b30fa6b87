# The order form driven with the keyboard.
target_sources(purchasing_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PoFormTest.cpp)
