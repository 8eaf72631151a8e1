# Movies and cameras: the player against files ffmpeg makes, in the real GL
# window; the grabber against GStreamer's test pattern and with no camera;
# no heap call per frame; movies in renders on the exact clock.
rings_test(video_player_tests GL
  SOURCES video/videoPlayerTest.cpp
  WRAP ExitMovies)
rings_test(video_grabber_tests SOURCES video/videoGrabberTest.cpp)
