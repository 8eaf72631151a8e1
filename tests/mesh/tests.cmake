# Meshes, 3D shapes and light in the real GL window; cameras (against GLM)
# and the easy camera under the window's input callbacks, without GL.
rings_test(mesh_gl_tests GL SOURCES mesh/meshTest.cpp mesh/lightingTest.cpp mesh/vectorMeshTest.cpp)
rings_test(camera_tests SOURCES mesh/cameraTest.cpp)
