# Vector files at their limits: shapes that are not finite, images drawn
# many times (rasterised by rsvg-convert and pdftoppm).
rings_test(vector_limits_tests SOURCES vector/vectorLimitsTest.cpp)
