# Listens to every object event over AT-SPI, as a screen reader does, until it is stopped.
import pyatspi

events = 0


def count(event):
    global events
    events += 1


pyatspi.Registry.registerEventListener(count, "object:")
pyatspi.Registry.start()
