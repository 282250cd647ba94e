# The peer micro-programs on Godot 3 (tools/peers.sh runs them with godot3-server -s):
#   idle SECONDS        an empty tree stepped at 60 frames a second
#   objects N FRAMES    N nodes with an empty _process, frames as fast as possible;
#                       prints "ns_per_object X" (one frame's time divided by N)
#   startup             prints "ready" from the first _process, then quits
extends SceneTree

var mode = ""
var frames = 0
var n = 0
var frame = 0
var began = 0

func _init():
	var args = OS.get_cmdline_args()
	var i = 0
	while i < args.size() and not args[i] in ["idle", "objects", "startup"]:
		i += 1
	if i == args.size():
		printerr("usage: idle SECONDS | objects N FRAMES | startup")
		quit(2)
		return
	mode = args[i]
	if mode == "idle":
		Engine.target_fps = 60
		frames = int(float(args[i + 1]) * 60)
	elif mode == "objects":
		# The headless server sleeps between frames by default; step as fast as possible here.
		OS.low_processor_usage_mode = false
		OS.low_processor_usage_mode_sleep_usec = 0
		n = int(args[i + 1])
		frames = int(args[i + 2])
		var step = load("res://empty_step.gd")
		for k in range(n):
			var node = Node.new()
			node.set_script(step)
			root.add_child(node)
	elif mode == "startup":
		var marker = Node.new()
		marker.set_script(load("res://ready_marker.gd"))
		root.add_child(marker)

func _idle(delta):
	frame += 1
	if mode == "idle" and frame >= frames:
		quit()
	elif mode == "objects":
		if frame == 10:
			began = OS.get_ticks_usec()
		elif frame == 10 + frames:
			var ns = (OS.get_ticks_usec() - began) * 1000.0
			print("ns_per_object %.3f" % (ns / (frames * n)))
			quit()
