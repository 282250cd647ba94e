# The window micro-programs on Godot 3 (tools/peers.sh runs them with godot3 -s main.gd): the
# screen tools/peers/ours_window.cpp draws, 100 boxes, 100 circles and 20 lines of text.
#   startup        draws the screen once, prints "ready" once the frame is drawn, then quits
#   idle SECONDS   keeps the screen shown at 60 frames a second (low processor usage mode)
extends SceneTree

var mode = ""
var frames = 0
var frame = 0

func _init():
	var args = OS.get_cmdline_args()
	var i = 0
	while i < args.size() and not args[i] in ["idle", "startup"]:
		i += 1
	if i == args.size():
		printerr("usage: startup | idle SECONDS")
		quit(2)
		return
	mode = args[i]
	var canvas = Node2D.new()
	canvas.set_script(load("res://screen.gd"))
	root.add_child(canvas)
	if mode == "startup":
		VisualServer.connect("frame_post_draw", self, "_drawn")
	else:
		# Godot's own way to keep a still screen shown: frames are drawn only when something changes.
		OS.low_processor_usage_mode = true
		Engine.target_fps = 60
		frames = int(float(args[i + 1]) * 60)

func _drawn():
	print("ready")
	quit()

func _idle(delta):
	frame += 1
	if mode == "idle" and frame >= frames:
		quit()
